/*
 * Reads only a weather file's header and returns its site. The place of work is updated as the
 * steps proceed, so an engine error at any of them leaves as a StationFailure that tells where it
 * struck.
 */
#include "kova/Site.h"

#include <optional>

#include "common/RunError.h"
#include "common/SiteParams.h"
#include "input/FieldScanner.h"
#include "input/InputFile.h"
#include "input/WeatherReader.h"
#include "kova/Errors.h"
#include "lib/StationErrors.h"

namespace kova {

StationSite readSite(const std::string& path) {
    requireFile(path);
    ErrorPlace place;
    place.file = path;
    place.doing = "opening the weather file";
    try {
        InputFile file(path);
        FieldScanner scanner(file);
        WeatherReader reader(scanner);
        SiteParams site;
        // The reader knows the line and field but is gone once the outer handler runs, so its
        // place is saved here and the same error rethrown for conversion.
        try {
            reader.readSiteHeader(site);
        } catch (const RunError&) {
            const ReadPlace read = reader.place();
            place.doing = "reading the header";
            place.line = read.line;
            if (read.field) {
                place.field = headerItemNames[*read.field];
                place.text = read.text;
                place.textKnown = true;
            }
            throw;
        }
        return StationSite{std::string(reader.siteName()), site.latitude, site.longitude, site.elevation,
                           site.standardMeridian};
    } catch (const RunError& error) {
        throw StationFailure(stationErrorOf(error, place));
    }
}

}  // namespace kova
