#pragma once

#include <string>
#include <vector>

// One fault found in authored content: which file, which item in it, which field.
struct ContentFault {
    std::string file;  // relative to the content folder
    std::string where; // the item, e.g. "narrative 2 (TheKitchen), event 4"
    std::string field;
    std::string message;

    // "file: where: field: message", the line the content check prints.
    std::string Line() const;
};

using ContentFaults = std::vector<ContentFault>;
