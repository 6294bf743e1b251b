// kortrack IN.wma OUT.ogg [QUALITY]: converts one WMA music file into Ogg Vorbis.
#include "kortrack.h"

#include <vector>

static_assert(MF_VERSION == 0x20070, "the converter asks for the Windows 7 Media Foundation");

int main(int argc, char** argv) {
    std::vector<KortrackString> args;
    if (!KortrackOs_GetArguments(argc, argv, &args) || args.size() < 2 || args.size() > 3) {
        Kortrack_Print("usage: kortrack IN.wma OUT.ogg [QUALITY -0.1..1.0]\n");
        return 1;
    }
    double quality = KORTRACK_DEFAULT_QUALITY;
    if (args.size() == 3) {
        quality = Kortrack_ParseNumber(args[2]);
    }
    // The check is made on the double, before the narrowing to float: -0.1 as a float is slightly
    // below the double -0.1, so the lowest allowed quality would be refused. Text with no number
    // parses as 0.0 and passes.
    if (!Kortrack_QualityInRange(quality)) {
        return Kortrack_Fail(1, "quality must be -0.1 to 1.0", S_OK);
    }

    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(hr)) {
        return Kortrack_Fail(2, "COM could not start", hr);
    }
    hr = MFStartup(MF_VERSION, MFSTARTUP_LITE);
    if (FAILED(hr)) {
        CoUninitialize();
        return Kortrack_Fail(2, "Media Foundation is not available (Windows N needs the Media Feature Pack)", hr);
    }
    // The conversion releases its source reader before it returns, so no Media Foundation object
    // outlives the two shutdown calls, which undo the start-up in reverse order.
    int code = Kortrack_Convert(args[0], args[1], static_cast<float>(quality));
    MFShutdown();
    CoUninitialize();
    return code;
}
