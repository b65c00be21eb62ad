/*
 * Parses a chart's SVG text with libxml2 and lets tests read it back as nodes, texts, numbers and
 * points. The constructor gathers the parser's messages and keeps the document, select and only
 * find nodes in it by XPath, and the free functions take values from those nodes. The nodes belong
 * to the document, so they must not be used after their SvgDocument is gone. A failed lookup gives
 * a null node, which the reading functions accept.
 */
#include "SvgDocument.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

namespace kova::test {
namespace {

void keepProblem(void* context, xmlErrorPtr error) {
    auto& problems = *static_cast<std::string*>(context);
    problems += "line " + std::to_string(error->line) + ": " + (error->message ? error->message : "?");
}

}  // namespace

SvgDocument::SvgDocument(const std::string& text) {
    // libxml2 keeps this handler outside the object, with a pointer to problems_. It is reset
    // straight after the parse, or a later error elsewhere would be written into this string,
    // perhaps after its destruction.
    xmlSetStructuredErrorFunc(&problems_, keepProblem);
    document_ = xmlReadMemory(text.data(), static_cast<int>(text.size()), "chart.svg", nullptr,
                              XML_PARSE_NONET | XML_PARSE_PEDANTIC);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // Makes sure that a failed parse never leaves the list of problems empty.
    if (document_ == nullptr && problems_.empty()) problems_ = "no document";
}

SvgDocument::~SvgDocument() {
    if (document_ != nullptr) xmlFreeDoc(document_);
}

xmlNode* SvgDocument::root() const { return document_ ? xmlDocGetRootElement(document_) : nullptr; }

std::vector<xmlNode*> SvgDocument::select(const std::string& xpath, xmlNode* context) const {
    std::vector<xmlNode*> nodes;
    if (document_ == nullptr) return nodes;
    xmlXPathContext* search = xmlXPathNewContext(document_);
    // XPath 1.0 takes a name without a prefix as one in no namespace, so "//rect" would find
    // nothing in an SVG document; queries must write "s:rect".
    xmlXPathRegisterNs(search, BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
    // Only relative paths start at the context node; one that begins with "//" still searches the
    // whole document.
    if (context != nullptr) search->node = context;
    xmlXPathObject* result = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), search);
    if (result != nullptr && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(search);
    return nodes;
}

xmlNode* SvgDocument::only(const std::string& xpath, xmlNode* context) const {
    const std::vector<xmlNode*> nodes = select(xpath, context);
    // Records a failure but does not stop the test.
    EXPECT_EQ(nodes.size(), 1u) << xpath;
    return nodes.size() == 1 ? nodes.front() : nullptr;
}

// A missing attribute and an empty one both give an empty string.
std::string attribute(const xmlNode* node, const char* name) {
    if (node == nullptr) return {};
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    if (value == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

double numberAttribute(const xmlNode* node, const char* name) {
    const std::string text = attribute(node, name);
    EXPECT_FALSE(text.empty()) << "no attribute " << name;
    return std::strtod(text.c_str(), nullptr);
}

std::string textOf(const xmlNode* node) {
    if (node == nullptr) return {};
    xmlChar* content = xmlNodeGetContent(node);
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

// Reads pairs such as "72,10 83,12" as (72, 10) and (83, 12) and stops at the first that does not
// parse, so a damaged list comes out short.
std::vector<std::pair<double, double>> pointsOf(const xmlNode* node) {
    std::vector<std::pair<double, double>> points;
    std::istringstream text(attribute(node, "points"));
    double x = 0;
    double y = 0;
    char comma = 0;
    while (text >> x >> comma >> y) points.emplace_back(x, y);
    return points;
}

// A straight line through the first and last tick: with 0 at 262 and 4 at 72, the value 3 lies at
// 262 - 3 * 190 / 4 = 119.5. The two ticks must have different values.
double ReadAxis::y(double value) const {
    const auto [v0, y0] = ticks.front();
    const auto [v1, y1] = ticks.back();
    return y0 + (value - v0) * (y1 - y0) / (v1 - v0);
}

ReadAxis readAxis(const SvgDocument& svg, xmlNode* axisGroup) {
    ReadAxis axis;
    for (xmlNode* tick : svg.select("s:g[@class='tick']", axisGroup)) {
        std::string label = textOf(svg.only("s:text", tick));
        // The minus sign U+2212 takes three bytes in UTF-8 and strtod does not know it; without
        // the replacement a negative label would read as 0.
        if (label.rfind("\u2212", 0) == 0) label.replace(0, 3, "-");
        axis.ticks.emplace_back(std::strtod(label.c_str(), nullptr),
                                numberAttribute(svg.only("s:line", tick), "y1"));
    }
    EXPECT_GE(axis.ticks.size(), 2u) << "an axis with fewer than two ticks";
    // The failure is already recorded; two made-up ticks keep y() from reading an empty list or
    // dividing by zero.
    if (axis.ticks.size() < 2) axis.ticks = {{0, 0}, {1, 1}};
    return axis;
}

}  // namespace kova::test
