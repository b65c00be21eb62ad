// An SVG text read by libxml2's XML parser, strictly (any error or warning is
// kept), with XPath queries over the SVG namespace under the prefix "s".
#pragma once

#include <libxml/tree.h>

#include <string>
#include <utility>
#include <vector>

namespace kova::test {

class SvgDocument {
public:
    explicit SvgDocument(const std::string& text);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Empty when the text parsed without a single complaint.
    const std::string& problems() const { return problems_; }
    bool parsed() const { return document_ != nullptr; }

    std::vector<xmlNode*> select(const std::string& xpath, xmlNode* context = nullptr) const;
    // The one node the query finds; a test failure and nullptr otherwise.
    xmlNode* only(const std::string& xpath, xmlNode* context = nullptr) const;
    xmlNode* root() const;

private:
    xmlDoc* document_ = nullptr;
    std::string problems_;
};

// An attribute's value, empty when it is missing.
std::string attribute(const xmlNode* node, const char* name);
double numberAttribute(const xmlNode* node, const char* name);
// The text content of a node and everything in it.
std::string textOf(const xmlNode* node);

// The points of a polyline or polygon.
std::vector<std::pair<double, double>> pointsOf(const xmlNode* node);

// A value axis read from its ticks: each <g class="tick"> holds a line at the
// tick's row and a text with its value (the minus sign read as '-').
struct ReadAxis {
    std::vector<std::pair<double, double>> ticks;  // (value, row)
    // The row of a value, by the line through the first and last ticks.
    double y(double value) const;
};
ReadAxis readAxis(const SvgDocument& svg, xmlNode* axisGroup);

}  // namespace kova::test
