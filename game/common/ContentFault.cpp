/*
 * Joins a fault's parts with colons, leaving out an empty item or field.
 */
#include "game/common/ContentFault.hpp"

std::string ContentFault::Line() const
{
    std::string line = file;
    if (!where.empty()) line += ": " + where;
    if (!field.empty()) line += ": " + field;
    return line + ": " + message;
}
