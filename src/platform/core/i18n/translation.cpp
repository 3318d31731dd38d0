/*
 * Looks up texts in the catalogues in use and fills in their placeholders. The state is one
 * Current behind a mutex: a lookup takes a shared pointer to it once and searches without holding
 * the lock, while UseCatalog builds a complete replacement and swaps it in. Translation::Use reads
 * the catalogue files and passes them to UseCatalog, which raises the generation so that kept
 * texts can notice the change. FormatText does not touch this state and works on the pattern it is
 * given.
 */
#include "platform/core/i18n/translation.h"
#include "platform/core/i18n/translation.h"

#include <mutex>
#include <charconv>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

// One snapshot of the language and its catalogues. It is not changed after it is stored, so a
// reader cannot see a new language with an old catalogue. A null catalog means the English texts
// are used as they are.
struct Current {
  uint64_t generation = 0;
  std::string language = "en";
  std::shared_ptr<const MessageCatalog> catalog;
  std::shared_ptr<const MessageCatalog> pictureNames;
};

// Read by every thread that makes texts, replaced on the frame loop's
// thread: readers keep the catalogue they took while another is put in.
class SharedState {
 public:
  std::shared_ptr<const Current> load() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return current_;
  }
  void store(std::shared_ptr<const Current> next) {
    const std::lock_guard<std::mutex> lock(mutex_);
    current_ = std::move(next);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Current> current_ = std::make_shared<const Current>();
};

// Built on first use, so it is ready even for a text looked up while other globals are still being
// constructed.
SharedState& State() {
  static SharedState state;
  return state;
}

// A catalogue holds a few hundred short texts.
constexpr std::size_t kMaxCatalogBytes = std::size_t{4} << 20;

}  // namespace

// Returns a copy, because the snapshot that owns the found string may be freed as soon as this
// function lets go of it.
std::string Tr(std::string_view english) {
  const std::shared_ptr<const Current> current = State().load();
  if (current->catalog)
    if (const std::string* found = current->catalog->Find(english)) return *found;
  return std::string(english);
}

std::string TrContext(std::string_view context, std::string_view english) {
  const std::shared_ptr<const Current> current = State().load();
  if (current->catalog) {
    std::string key(context);
    // FromMo leaves this separator in the ids, so the context "tab" with the text "New" is found
    // under one joined key. The same text without a context is a different entry.
    key += '\x04';
    key += english;
    if (const std::string* found = current->catalog->Find(key)) return *found;
  }
  return std::string(english);
}

std::string TrPlural(std::string_view singular, std::string_view plural, uint64_t n) {
  const std::shared_ptr<const Current> current = State().load();
  if (current->catalog)
    if (const std::string* found = current->catalog->FindPlural(singular, n)) return *found;
  // Without a usable form the English rule decides: 1 takes the singular, 0 and 2 take the plural.
  return std::string(n == 1 ? singular : plural);
}

std::string TrPictureName(std::string_view id, std::string_view english) {
  const std::shared_ptr<const Current> current = State().load();
  if (current->pictureNames) {
    if (const std::string* found = current->pictureNames->Find(id)) return *found;
    // The second emoji style ("emojione-1f98a") is named as the emoji it draws.
    constexpr std::string_view kSecondStyle = "emojione-";
    // The exact ID was tried first, so a name of its own wins; only then is "emojione-1f98a"
    // looked up as "emoji-1f98a".
    if (id.starts_with(kSecondStyle))
      if (const std::string* found = current->pictureNames->Find("emoji-" + std::string(id.substr(kSecondStyle.size()))))
        return *found;
  }
  return std::string(english);
}

// Makes one pass from left to right and does not scan inserted arguments again, so a "%s" inside
// an argument stays plain text. With the arguments "a" and "b", "%2$s of %1$s" gives "b of a".
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // "%N$s": the N-th argument, counting from 1.
    std::size_t index = next, end = i + 1;
    int position = 0;
    // This fails when no digits follow or the number does not fit an int; index and end then keep
    // the values for a plain placeholder.
    const auto [digitsEnd, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + pattern.size(), position);
    const std::size_t afterDigits = static_cast<std::size_t>(digitsEnd - pattern.data());
    if (ec == std::errc() && position >= 1 && afterDigits < pattern.size() && pattern[afterDigits] == '$') {
      index = static_cast<std::size_t>(position - 1);
      end = afterDigits + 1;
    }
    if (end < pattern.size() && (pattern[end] == 's' || pattern[end] == 'd') && index < arguments.size()) {
      out += *(arguments.begin() + index);
      // Only a plain placeholder moves the counter, so in "%2$s %s" the second one still takes the
      // first argument.
      if (end == i + 1) ++next;
      i = end;
      continue;
    }
    // Only the percent sign is copied here and the loop goes on with the next character, so "%5d"
    // comes out unchanged.
    out += pattern[i];
  }
  return out;
}

namespace Translation {

namespace {

// A catalogue file of the language; nullopt, with the reason, when it
// cannot be read or is damaged.
std::optional<MessageCatalog> ReadCatalog(const std::filesystem::path& file, std::string& error) {
  const Files::FileRead read = Files::ReadFile(file, kMaxCatalogBytes);
  if (!read.ok()) {
    error = read.error;
    return std::nullopt;
  }
  return MessageCatalog::FromMo(read.bytes, &error);
}

}  // namespace

bool Use(const std::filesystem::path& folder, const std::string& language) {
  // English has no catalogue file, so it is handled before any path is built, and both catalogues
  // are dropped.
  if (language == "en") {
    UseCatalog("en", nullptr);
    return true;
  }
  const std::filesystem::path messages = folder / language / "LC_MESSAGES";
  std::string error;
  std::optional<MessageCatalog> catalog = ReadCatalog(messages / "velmora.mo", error);
  if (!catalog) {
    Log::Warning("The " + language + " translation cannot be used (" + error + "); the texts stay English");
    return false;
  }
  std::optional<MessageCatalog> names = ReadCatalog(messages / "velmora-pictures.mo", error);
  if (!names) Log::Warning("The " + language + " picture names cannot be used (" + error + "); they stay English");
  UseCatalog(language, std::make_shared<const MessageCatalog>(std::move(*catalog)),
             names ? std::make_shared<const MessageCatalog>(std::move(*names)) : nullptr);
  return true;
}

void UseCatalog(std::string language, std::shared_ptr<const MessageCatalog> catalog,
                std::shared_ptr<const MessageCatalog> pictureNames) {
  auto next = std::make_shared<Current>();
  // The load here and the store below lock separately, so two calls at once could give the same
  // generation; replacing has to stay on one thread.
  next->generation = State().load()->generation + 1;
  next->language = std::move(language);
  next->catalog = std::move(catalog);
  next->pictureNames = std::move(pictureNames);
  // Storing comes last: from here on other threads may read the object, so it has to be complete.
  State().store(std::move(next));
}

std::string CurrentLanguage() { return State().load()->language; }

uint64_t Generation() { return State().load()->generation; }

}  // namespace Translation
}  // namespace velmora
