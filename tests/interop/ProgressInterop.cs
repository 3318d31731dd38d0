// A .NET peer of the game's progress files, run under Mono. It writes
// progress records with BinaryFormatter, reads records the game wrote and
// writes them back, and times BinaryFormatter on a 256 x 256 record.
//
//   mono Velmora.exe write DIR       records of known content, one per case
//   mono Velmora.exe echo IN OUT     read IN, print a summary, write it to OUT
//   mono Velmora.exe bench N         encode and decode N times, print ms per op
//
// Compiled twice: with RECORD_AS_CLASS the record is a class, otherwise a
// struct; the stream is the same.
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using Velmora.Platform;

public class PersistentData
{
    [Serializable]
#if RECORD_AS_CLASS
    public class TexutreSaveData
#else
    public struct TexutreSaveData
#endif
    {
        public int width;
        public int height;
        public PixelFormat textureFormat;
        public byte[] data;
        public bool[][] completedData;
        public byte[] previewData;
    }

    static int BytesPerPixel(PixelFormat format)
    {
        return format == PixelFormat.RGB24 ? 3 : 4;
    }

    // The same patterns are computed by the C++ side of the test.
    static TexutreSaveData Pattern(int width, int height, PixelFormat format)
    {
        var record = new TexutreSaveData();
        record.width = width;
        record.height = height;
        record.textureFormat = format;
        record.data = new byte[width * height * BytesPerPixel(format)];
        for (int i = 0; i < record.data.Length; i++)
            record.data[i] = (byte)((i * 31 + width * 7 + height) & 0xFF);
        record.completedData = new bool[width][];
        for (int x = 0; x < width; x++)
        {
            record.completedData[x] = new bool[height];
            for (int y = 0; y < height; y++)
                record.completedData[x][y] = (x * 3 + y * 5 + width) % 4 == 0;
        }
        record.previewData = new byte[width * height * 4];
        for (int i = 0; i < record.previewData.Length; i++)
            record.previewData[i] = (byte)((i * 17 + 3 + width) & 0xFF);
        return record;
    }

    static string Summary(TexutreSaveData r)
    {
        int filled = 0;
        foreach (var column in r.completedData)
            foreach (var flag in column)
                if (flag) filled++;
        return string.Format("{0} {1} {2} {3} {4} {5} {6}", r.width, r.height, (int)r.textureFormat,
                             r.data.Length, r.completedData.Length, r.previewData.Length, filled);
    }

    static void Write(string path, TexutreSaveData record)
    {
        using (var file = File.Create(path))
            new BinaryFormatter().Serialize(file, record);
    }

    static TexutreSaveData Read(string path)
    {
        using (var file = File.OpenRead(path))
            return (TexutreSaveData)new BinaryFormatter().Deserialize(file);
    }

    static void Bench(int iterations)
    {
        var record = Pattern(256, 256, PixelFormat.ARGB32);
        var formatter = new BinaryFormatter();
        byte[] encoded = null;
        for (int i = 0; i < 20; i++)  // warm-up
        {
            var warm = new MemoryStream();
            formatter.Serialize(warm, record);
            encoded = warm.ToArray();
            formatter.Deserialize(new MemoryStream(encoded));
        }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++)
        {
            var stream = new MemoryStream();
            formatter.Serialize(stream, record);
            encoded = stream.ToArray();
        }
        double encodeMs = clock.Elapsed.TotalMilliseconds / iterations;
        clock.Restart();
        for (int i = 0; i < iterations; i++)
            formatter.Deserialize(new MemoryStream(encoded));
        double decodeMs = clock.Elapsed.TotalMilliseconds / iterations;
        Console.WriteLine("BinaryFormatter 256x256: bytes={0} encode_ms={1:F4} decode_ms={2:F4}",
                          encoded.Length, encodeMs, decodeMs);
    }

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "write")
            {
                Directory.CreateDirectory(args[1]);
                Write(Path.Combine(args[1], "1x1.jpg"), Pattern(1, 1, PixelFormat.RGBA32));
                Write(Path.Combine(args[1], "5x3.jpg"), Pattern(5, 3, PixelFormat.RGB24));
                Write(Path.Combine(args[1], "3x7.jpg"), Pattern(3, 7, PixelFormat.ARGB32));
                Write(Path.Combine(args[1], "256x256.jpg"), Pattern(256, 256, PixelFormat.ARGB32));
                return 0;
            }
            if (args.Length == 3 && args[0] == "echo")
            {
                var record = Read(args[1]);
                Console.WriteLine(Summary(record));
                Write(args[2], record);
                return 0;
            }
            if (args.Length == 2 && args[0] == "bench")
            {
                Bench(int.Parse(args[1]));
                return 0;
            }
            Console.Error.WriteLine("usage: write DIR | echo IN OUT | bench N");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.GetType().FullName + ": " + e.Message);
            return 1;
        }
    }
}
