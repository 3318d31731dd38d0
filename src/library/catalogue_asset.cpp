/*
 * Runs the ID migration once; a call made before storage, holder and saved folder are all set
 * leaves the flag clear for a later one.
 */
#include "library/catalogue_asset.h"

#include "library/catalogue_id_migration.h"
#include "storage/persistent_data.h"

namespace velmora {

void CatalogueAsset::BringIdsUpToDate() {
  PersistentData* storage = gameObject().GetComponent<PersistentData>();
  if (idsUpToDate_ || !storage || !holder || storage->SAVED_PATH.empty()) return;
  idsUpToDate_ = true;
  MigrateCatalogueIds(*holder, storage->SAVED_PATH, storage->unlockedImages, storage->UNLOCK_DATA_PATH);
}

}  // namespace velmora
