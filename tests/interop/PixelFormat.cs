// The pixel-format enumeration, in a library of its own like the engine type
// the game's progress record refers to.
namespace Velmora.Platform
{
    public enum PixelFormat
    {
        RGB24 = 3,
        RGBA32 = 4,
        ARGB32 = 5,
    }
}
