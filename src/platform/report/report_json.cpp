/*
 * Turns a report definition into indented JSON and builds a report back from such JSON. Both
 * directions walk the same tree: variables and totals first, then pages, their bands and each
 * band's objects. The writer leaves out many members that hold their default, and the reader's
 * fallbacks fill them in again, so a default changed on one side must change on the other. Reading
 * goes through small typed getters that turn a wrong type into a ReportError naming the member.
 * The definition is built in a separate report and handed to the caller's only once the whole of
 * it has been accepted.
 */
#include "platform/report/report_json.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QFile>
#include <nlohmann/json.hpp>

#include "platform/core/currency.h"
#include "platform/json/le_json_limitado.h"
#include "platform/report/report_barcode.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"

namespace tavil::platform::report {

using nlohmann::json;

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

// Throws the JSON library's own exception when the value is not a string, so the caller checks the
// type first, as variableValue does.
QString q(const json &j)
{
    return QString::fromStdString(j.get<std::string>());
}

const char *alignName(HAlign a)
{
    return a == HAlign::Right    ? "right"
           : a == HAlign::Center  ? "center"
           : a == HAlign::Justify ? "justify"
                                  : "left";
}

const char *alignName(VAlign a)
{
    return a == VAlign::Bottom ? "bottom" : a == VAlign::Center ? "center" : "top";
}

// These words are the ones objectFromJson compares against to choose the class to build; a new
// kind needs its word in both places.
const char *objectTypeName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return "text";
    case ObjectKind::Picture:
        return "picture";
    case ObjectKind::Custom:
        return "custom";
    case ObjectKind::Line:
        return "line";
    case ObjectKind::Shape:
        return "shape";
    }
    return "";
}

// Indexed by the numeric value of AggregateFunction when writing, and searched for that index when
// reading, so the order must follow the enum. The search loops in reportFromJson carry the lengths
// 5 and 3 as literals and must grow with these two arrays.
const char *functionNames[] = {"sum", "count", "min", "max", "avg"};
const char *resetNames[] = {"report", "page", "group"};

// An invalid colour means "none" and gets no member; for a fill, the reader's fallback is again an
// invalid colour, that is, no background.
void putColor(json &j, const char *key, const QColor &color)
{
    if (color.isValid())
        j[key] = colorToInt(color);
}

json objectToJson(const ReportObject &o)
{
    json j;
    j["type"] = objectTypeName(o.kind());
    j["name"] = s(o.name);
    j["left"] = o.left;
    j["top"] = o.top;
    j["width"] = o.width;
    j["height"] = o.height;
    // Written only when false, because the reader takes a missing member as true.
    if (!o.visible)
        j["visible"] = false;
    if (!o.visibleWhen.isEmpty())
        j["visibleWhen"] = s(o.visibleWhen);
    // Each subclass passes its own kind to the base constructor, which is what makes the
    // static_casts below valid without a run-time check.
    switch (o.kind()) {
    case ObjectKind::Text: {
        const auto &t = static_cast<const TextObject &>(o);
        j["text"] = s(t.text);
        json font;
        font["name"] = s(t.style.fontName);
        font["size"] = t.style.fontSize;
        font["bold"] = t.style.bold;
        font["italic"] = t.style.italic;
        font["underline"] = t.style.underline;
        putColor(font, "color", t.style.color);
        j["font"] = font;
        j["hAlign"] = alignName(t.hAlign);
        j["vAlign"] = alignName(t.vAlign);
        j["wordWrap"] = t.wordWrap;
        j["stretch"] = t.stretch;
        if (t.stretchToBand)
            j["stretchToBand"] = true;
        if (t.rotation != 0)
            j["rotation"] = t.rotation;
        if (!t.displayFormat.isEmpty())
            j["displayFormat"] = s(t.displayFormat);
        // Width and colour only matter when at least one side is drawn, so an unframed text
        // carries none of the three members.
        if (t.frame != FrameNone) {
            j["frame"] = t.frame;
            j["frameWidth"] = t.frameWidth;
            putColor(j, "frameColor", t.frameColor);
        }
        putColor(j, "fill", t.fill);
        break;
    }
    case ObjectKind::Picture: {
        const auto &p = static_cast<const PictureObject &>(o);
        if (!p.dataField.isEmpty())
            j["dataField"] = s(p.dataField);
        if (!p.fileName.isEmpty())
            j["fileName"] = s(p.fileName);
        j["keepAspect"] = p.keepAspect;
        j["center"] = p.center;
        break;
    }
    case ObjectKind::Custom: {
        const auto &c = static_cast<const CustomObject &>(o);
        j["value"] = s(c.value);
        // Only the symbology's name and the text flag are stored. The draw function cannot be
        // written as JSON; objectFromJson makes a new one from these two members.
        if (!c.barcode.isEmpty()) {
            j["barcode"] = s(c.barcode);
            j["barcodeText"] = c.barcodeText;
        }
        break;
    }
    case ObjectKind::Line: {
        const auto &l = static_cast<const LineObject &>(o);
        j["penWidth"] = l.penWidth;
        putColor(j, "color", l.color);
        break;
    }
    case ObjectKind::Shape: {
        const auto &sh = static_cast<const ShapeObject &>(o);
        j["penWidth"] = sh.penWidth;
        putColor(j, "color", sh.color);
        putColor(j, "fill", sh.fill);
        break;
    }
    }
    return j;
}

// Writes one band and, nested in it, its objects. The two lambdas drop empty texts and false
// flags, which bandFromJson reads back as empty and false.
json bandToJson(const Band &b)
{
    json j;
    j["kind"] = s(bandKindName(b.kind));
    j["name"] = s(b.name);
    j["height"] = b.height;
    if (!b.visible)
        j["visible"] = false;
    putColor(j, "fill", b.fill);
    auto text = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            j[key] = s(value);
    };
    auto flag = [&](const char *key, bool value) {
        if (value)
            j[key] = true;
    };
    flag("stretch", b.stretch);
    text("dataSet", b.dataSet);
    // Zero is the reader's fallback, so it needs no member.
    if (b.rowCount)
        j["rowCount"] = b.rowCount;
    // One column is the default; the width and gap are stored only along with a real column count.
    if (b.columns > 1) {
        j["columns"] = b.columns;
        j["columnWidth"] = b.columnWidth;
        j["columnGap"] = b.columnGap;
    }
    text("master", b.master);
    text("masterFields", b.masterFields);
    text("detailFields", b.detailFields);
    text("condition", b.condition);
    text("footer", b.footer);
    text("dataBand", b.dataBand);
    text("child", b.child);
    flag("keepTogether", b.keepTogether);
    flag("reprintOnNewPage", b.reprintOnNewPage);
    flag("startNewPage", b.startNewPage);
    // Started as an explicit array so that a band without objects still writes [] and not null,
    // which bandFromJson would refuse.
    json objects = json::array();
    for (const auto &o : b.objects)
        objects.push_back(objectToJson(*o));
    j["objects"] = objects;
    return j;
}

// --- reading

[[noreturn]] void invalid(const QString &detail)
{
    // Never returns, which lets the value-returning readers below end in a call to it without a
    // return statement after it.
    throw ReportError(QStringLiteral("Definição de relatório inválida: %1").arg(detail));
}

// Reads a member as T. A missing member and an explicit null both give the fallback; a value the
// JSON library cannot convert to T, such as a text where a number is due, becomes a ReportError
// naming the member. Whole numbers go through integer() instead, since the library's conversion to
// int does not check the range.
template <class T> T get(const json &j, const char *key, T fallback)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception &) {
        invalid(QStringLiteral("valor inválido em \"%1\".").arg(QLatin1String(key)));
    }
}

// A whole figure of the definition: a number within the range of `int`, a fraction dropped as it always was;
// anything else (a text, a figure beyond the range) refused by its member's name.
int integer(const json &j, const char *key, int fallback)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return fallback;
    if (it->is_number_integer() || it->is_number_unsigned()) {
        // An unsigned value is compared before any cast to a signed type: 18446744073709551615
        // cast first would turn into -1 and pass the check.
        if (it->is_number_unsigned()
                ? it->get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                : it->get<std::int64_t>() >= INT_MIN && it->get<std::int64_t>() <= INT_MAX)
            return int(it->get<std::int64_t>());
    } else if (it->is_number_float()) {
        // Truncated towards zero before the range check, so 2.9 gives 2, -2.9 gives -2, and
        // 2147483647.9 still fits as 2147483647. Converting an out-of-range double to int is
        // undefined behaviour, hence the check before the cast.
        const double v = std::trunc(it->get<double>());
        if (std::isfinite(v) && v >= double(INT_MIN) && v <= double(INT_MAX))
            return int(v);
    } else {
        invalid(QStringLiteral("valor inválido em \"%1\".").arg(QLatin1String(key)));
    }
    // Reached by a number of either form that failed its range check above; a value that is no
    // number has already been refused with the other message.
    invalid(QStringLiteral("valor fora do intervalo em \"%1\".").arg(QLatin1String(key)));
}

// A missing member gives the fallback, by default an empty text, which the alignment readers below
// take to mean their default.
QString text(const json &j, const char *key, const QString &fallback = QString())
{
    return QString::fromStdString(get<std::string>(j, key, fallback.toStdString()));
}

QColor color(const json &j, const char *key, const QColor &fallback = QColor())
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return fallback;
    // Stricter than integer(): a colour written with a fraction, such as 255.0, is refused and not
    // truncated.
    if (!it->is_number_integer())
        invalid(QStringLiteral("cor inválida em \"%1\".").arg(QLatin1String(key)));
    return colorFromInt(integer(j, key, 0));
}

HAlign hAlign(const QString &name)
{
    if (name == u"right")
        return HAlign::Right;
    if (name == u"center")
        return HAlign::Center;
    if (name == u"justify")
        return HAlign::Justify;
    // An empty name is what text() returns for a missing member, so it selects the default; any
    // other unknown word is refused.
    if (name.isEmpty() || name == u"left")
        return HAlign::Left;
    invalid(QStringLiteral("alinhamento desconhecido \"%1\".").arg(name));
}

VAlign vAlign(const QString &name)
{
    if (name == u"bottom")
        return VAlign::Bottom;
    if (name == u"center")
        return VAlign::Center;
    if (name.isEmpty() || name == u"top")
        return VAlign::Top;
    invalid(QStringLiteral("alinhamento desconhecido \"%1\".").arg(name));
}

// Builds one object from its JSON and gives the caller ownership. The type word picks the class
// and its own members, then the members common to every kind are set through the base class. An
// unknown or missing type is refused.
std::unique_ptr<ReportObject> objectFromJson(const json &j)
{
    if (!j.is_object())
        invalid(QStringLiteral("objeto esperado."));
    const QString type = text(j, "type");
    const QString name = text(j, "name");
    std::unique_ptr<ReportObject> object;
    if (type == u"text") {
        auto t = std::make_unique<TextObject>(name);
        t->text = text(j, "text");
        // Without a font object the style keeps the defaults of TextStyle: Arial, 10 points,
        // black.
        if (const auto f = j.find("font"); f != j.end() && f->is_object()) {
            t->style.fontName = text(*f, "name", t->style.fontName);
            t->style.fontSize = get<double>(*f, "size", t->style.fontSize);
            t->style.bold = get<bool>(*f, "bold", false);
            t->style.italic = get<bool>(*f, "italic", false);
            t->style.underline = get<bool>(*f, "underline", false);
            t->style.color = color(*f, "color", t->style.color);
        }
        t->hAlign = hAlign(text(j, "hAlign"));
        t->vAlign = vAlign(text(j, "vAlign"));
        t->wordWrap = get<bool>(j, "wordWrap", true);
        t->stretch = get<bool>(j, "stretch", false);
        t->stretchToBand = get<bool>(j, "stretchToBand", false);
        // Snapped to a right angle, so the object holds only 0, 90, 180 or 270: 100 becomes 90,
        // -90 becomes 270, and 315 rounds up to 360, which is 0.
        t->rotation = rightAngle(integer(j, "rotation", 0));
        t->displayFormat = text(j, "displayFormat");
        // The mask drops bits that name no side: 18 is 16 + 2, and only the 2, the top line,
        // remains.
        t->frame = integer(j, "frame", FrameNone) & FrameAll;
        t->frameWidth = get<double>(j, "frameWidth", 1);
        t->frameColor = color(j, "frameColor", t->frameColor);
        t->fill = color(j, "fill");
        object = std::move(t);
    } else if (type == u"picture") {
        auto p = std::make_unique<PictureObject>(name);
        p->dataField = text(j, "dataField");
        p->fileName = text(j, "fileName");
        p->keepAspect = get<bool>(j, "keepAspect", true);
        p->center = get<bool>(j, "center", true);
        object = std::move(p);
    } else if (type == u"custom") {
        auto c = std::make_unique<CustomObject>(name);
        c->value = text(j, "value");
        c->barcode = text(j, "barcode");
        c->barcodeText = get<bool>(j, "barcodeText", false);
        if (!c->barcode.isEmpty()) {
            Simbologia simbologia;
            // simbologia has no value until the lookup succeeds, so an unknown name has to be
            // refused before the drawing is made.
            if (!SimbologiaDoNome(c->barcode, &simbologia))
                invalid(QStringLiteral("código de barras desconhecido \"%1\".").arg(c->barcode));
            // barcodeText is handed over here, so it must be read before this line. An object
            // without a barcode name gets no draw function from the definition.
            c->draw = DesenhoCodigoBarras(simbologia, c->barcodeText);
        }
        object = std::move(c);
    } else if (type == u"line") {
        auto l = std::make_unique<LineObject>(name);
        l->penWidth = get<double>(j, "penWidth", 1);
        l->color = color(j, "color", l->color);
        object = std::move(l);
    } else if (type == u"shape") {
        auto sh = std::make_unique<ShapeObject>(name);
        sh->penWidth = get<double>(j, "penWidth", 1);
        sh->color = color(j, "color", sh->color);
        sh->fill = color(j, "fill");
        object = std::move(sh);
    } else {
        invalid(QStringLiteral("tipo de objeto desconhecido \"%1\".").arg(type));
    }
    // Missing bounds count as 0, so an object without any of them sits at the band's top left
    // corner with no size.
    object->setBounds(get<double>(j, "left", 0), get<double>(j, "top", 0), get<double>(j, "width", 0),
                      get<double>(j, "height", 0));
    object->visible = get<bool>(j, "visible", true);
    object->visibleWhen = text(j, "visibleWhen");
    return object;
}

// Adds one band to the page and fills it in place. The band is already on the page while its
// members are read, so an error halfway leaves it incomplete there; that does no harm because the
// page belongs to the report reportFromJson is still building and throws away on failure.
void bandFromJson(ReportPage &page, const json &j)
{
    if (!j.is_object())
        invalid(QStringLiteral("banda esperada."));
    BandKind kind;
    const QString kindName = text(j, "kind");
    // kind has no value until this lookup succeeds, so it must come before addBand.
    if (!bandKindFromName(kindName, &kind))
        invalid(QStringLiteral("tipo de banda desconhecido \"%1\".").arg(kindName));
    Band &b = page.addBand(kind, text(j, "name"), get<double>(j, "height", 0));
    b.visible = get<bool>(j, "visible", true);
    b.fill = color(j, "fill");
    b.stretch = get<bool>(j, "stretch", false);
    b.dataSet = text(j, "dataSet");
    b.rowCount = integer(j, "rowCount", 0);
    // At least one column, so 0 or a negative count in the file becomes 1; negative widths and
    // gaps become 0 in the same way.
    b.columns = std::max(1, integer(j, "columns", 1));
    b.columnWidth = std::max(0.0, get<double>(j, "columnWidth", 0));
    b.columnGap = std::max(0.0, get<double>(j, "columnGap", 0));
    b.master = text(j, "master");
    b.masterFields = text(j, "masterFields");
    b.detailFields = text(j, "detailFields");
    b.condition = text(j, "condition");
    b.footer = text(j, "footer");
    b.dataBand = text(j, "dataBand");
    b.child = text(j, "child");
    b.keepTogether = get<bool>(j, "keepTogether", false);
    b.reprintOnNewPage = get<bool>(j, "reprintOnNewPage", false);
    b.startNewPage = get<bool>(j, "startNewPage", false);
    // The list may be missing, but a null is refused here, unlike in the getters, because null is
    // not an array. The reader does the same for "bands" and "variables".
    if (const auto objects = j.find("objects"); objects != j.end()) {
        if (!objects->is_array())
            invalid(QStringLiteral("lista de objetos esperada na banda %1.").arg(b.name));
        // The band takes over ownership of each object, in the order of the file.
        for (const json &o : *objects)
            b.add(objectFromJson(o));
    }
}

// Keeps the JSON type in the QVariant: text, bool, qint64, double, or an invalid QVariant for
// null. Lists and objects are refused.
QVariant variableValue(const json &j)
{
    if (j.is_string())
        return q(j);
    if (j.is_boolean())
        return j.get<bool>();
    // Tested before the general integer case, because the library counts unsigned numbers as
    // integers too. 9223372036854775807 is the largest accepted; one more would turn negative in
    // the conversion to qint64.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(LLONG_MAX))
        invalid(QStringLiteral("valor de variável fora do intervalo."));
    if (j.is_number_integer())
        return QVariant(qint64(j.get<std::int64_t>()));
    if (j.is_number())
        return j.get<double>();
    if (j.is_null())
        return QVariant();
    invalid(QStringLiteral("valor de variável inválido."));
}

// Why a text is not JSON: where the parse stopped, as a line and a column, or a number beyond what a figure
// can hold.
QString notJsonMessage(const QByteArray &bytes)
{
    // Parses the bytes a second time just to catch the library's exception, which carries the
    // position. This costs nothing on a good file, since it runs only after the first reader has
    // refused the bytes as not JSON.
    try {
        const json parsed = json::parse(bytes.constData(), bytes.constData() + bytes.size());
        (void)parsed;
    } catch (const json::parse_error &e) {
        // The position is the byte after the last one read: count lines and characters up to it.
        const qsizetype end = std::clamp<qsizetype>(qsizetype(e.byte) - 1, 0, bytes.size());
        int line = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < end; ++i) {
            if (bytes.at(i) == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        const int column = int(QString::fromUtf8(bytes.mid(lineStart, end - lineStart)).size()) + 1;
        return QStringLiteral("Definição de relatório inválida na linha %1, coluna %2.")
            .arg(line)
            .arg(column);
    } catch (const json::exception &) {
        return QStringLiteral("Definição de relatório inválida: número fora do intervalo aceito.");
    }
    // Reached when this parse succeeds although the first reader refused the bytes.
    return QStringLiteral("Definição de relatório inválida.");
}

} // namespace

// Builds the whole document in memory and returns it as UTF-8, indented by two spaces and closed
// with a line break.
QByteArray reportToJson(const Report &report)
{
    json root;
    root["name"] = s(report.name);
    json vars = json::object();
    for (const QString &name : report.variableNames()) {
        const QVariant v = report.variable(name);
        // A Currency becomes a plain JSON number, so it comes back from a file as a double and not
        // as a Currency.
        if (v.metaType() == QMetaType::fromType<Currency>())
            vars[s(name)] = v.value<Currency>().toDouble();
        else if (v.metaType().id() == QMetaType::Bool)
            vars[s(name)] = v.toBool();
        else if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int)
            vars[s(name)] = v.toLongLong();
        else if (v.metaType().id() == QMetaType::Double)
            vars[s(name)] = v.toDouble();
        else if (!v.isValid())
            vars[s(name)] = nullptr;
        else
            vars[s(name)] = s(v.toString());
    }
    root["variables"] = vars;
    json aggs = json::array();
    for (const Aggregate &a : report.aggregates) {
        json j;
        j["name"] = s(a.name);
        j["function"] = functionNames[int(a.function)];
        j["expression"] = s(a.expression);
        j["dataBand"] = s(a.dataBand);
        j["reset"] = resetNames[int(a.reset)];
        if (!a.resetBand.isEmpty())
            j["resetBand"] = s(a.resetBand);
        aggs.push_back(j);
    }
    root["aggregates"] = aggs;
    json pages = json::array();
    for (const auto &p : report.pages) {
        json j;
        j["name"] = s(p->name);
        j["paperWidth"] = p->paperWidth;
        j["paperHeight"] = p->paperHeight;
        j["landscape"] = p->landscape;
        // The order left, top, right, bottom is the only thing that tells the four values apart;
        // reportFromJson assigns them by index.
        j["margins"] = {p->leftMargin, p->topMargin, p->rightMargin, p->bottomMargin};
        j["endless"] = p->endless;
        if (!p->visible)
            j["visible"] = false;
        json bands = json::array();
        for (const auto &b : p->bands)
            bands.push_back(bandToJson(*b));
        j["bands"] = bands;
        pages.push_back(j);
    }
    root["pages"] = pages;
    return QByteArray::fromStdString(root.dump(2)) + '\n';
}

void saveReport(const Report &report, const QString &path)
{
    // Serialised before the file is opened, because opening truncates it: an exception while
    // building the JSON leaves an existing file as it was.
    const QByteArray bytes = reportToJson(report);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
}

// Validates and builds the complete definition first, then hands it over. Errors from the getters
// and from the nested readers all pass through here as ReportError.
void reportFromJson(Report &report, const QByteArray &bytes)
{
    // Read as every JSON from outside is: nesting bounded before the parse; the numbers are checked member by
    // member where they are taken.
    json root;
    QString erro;
    if (!platform::json_limitado::le(bytes.constData(), bytes.constData() + bytes.size(), root, erro,
                                     platform::json_limitado::TNumeros::ConferidosPeloLeitor)) {
        // The reader reports its two kinds of refusal through erro. Only text that is not JSON
        // goes on to notJsonMessage for a position; the other kind is reported as too many levels.
        if (erro != platform::json_limitado::kNaoEhJson)
            invalid(QStringLiteral("mais de %1 níveis de objetos e listas.")
                        .arg(platform::json_limitado::kProfundidadeMaxima));
        throw ReportError(notJsonMessage(bytes));
    }
    if (!root.is_object())
        invalid(QStringLiteral("objeto esperado."));

    // Filled in place of the caller's report, so that an error in the last band of the last page
    // still leaves that one unchanged.
    Report loaded;
    loaded.name = text(root, "name");
    if (const auto vars = root.find("variables"); vars != root.end()) {
        if (!vars->is_object())
            invalid(QStringLiteral("\"variables\" deve ser um objeto."));
        for (auto it = vars->begin(); it != vars->end(); ++it)
            loaded.setVariable(QString::fromStdString(it.key()), variableValue(it.value()));
    }
    if (const auto aggs = root.find("aggregates"); aggs != root.end()) {
        for (const json &j : *aggs) {
            const QString fn = text(j, "function", QStringLiteral("sum"));
            const QString rs = text(j, "reset", QStringLiteral("report"));
            // -1 marks a name not found. "max" leaves f at 3, which the cast below turns back into
            // the enum value that was written.
            int f = -1, r = -1;
            for (int i = 0; i < 5; ++i)
                f = fn == QLatin1String(functionNames[i]) ? i : f;
            for (int i = 0; i < 3; ++i)
                r = rs == QLatin1String(resetNames[i]) ? i : r;
            if (f < 0 || r < 0)
                invalid(QStringLiteral("total inválido \"%1\".").arg(text(j, "name")));
            loaded.addAggregate(text(j, "name"), AggregateFunction(f), text(j, "expression"),
                                text(j, "dataBand"), AggregateReset(r), text(j, "resetBand"));
        }
    }
    const auto pages = root.find("pages");
    if (pages == root.end() || !pages->is_array())
        invalid(QStringLiteral("lista de páginas esperada."));
    for (const json &j : *pages) {
        if (!j.is_object())
            invalid(QStringLiteral("página esperada."));
        ReportPage &p = loaded.addPage(text(j, "name"));
        p.paperWidth = get<double>(j, "paperWidth", p.paperWidth);
        p.paperHeight = get<double>(j, "paperHeight", p.paperHeight);
        p.landscape = get<bool>(j, "landscape", false);
        // Missing margins count as 10 on each side. A list of any other length is refused before
        // the indexing below, which does no bounds check.
        const auto margins = get<std::vector<double>>(j, "margins", {10, 10, 10, 10});
        if (margins.size() != 4)
            invalid(QStringLiteral("\"margins\" deve ter quatro valores."));
        p.leftMargin = margins[0];
        p.topMargin = margins[1];
        p.rightMargin = margins[2];
        p.bottomMargin = margins[3];
        p.endless = get<bool>(j, "endless", false);
        p.visible = get<bool>(j, "visible", true);
        if (const auto bands = j.find("bands"); bands != j.end()) {
            if (!bands->is_array())
                invalid(QStringLiteral("lista de bandas esperada na página %1.").arg(p.name));
            for (const json &b : *bands)
                bandFromJson(p, b);
        }
    }
    // Nothing is read from the JSON from here on, so a refused definition never reaches these
    // lines. Pages and totals are moved out of the temporary report, replacing those the caller's
    // report held.
    report.name = loaded.name;
    report.pages = std::move(loaded.pages);
    report.aggregates = std::move(loaded.aggregates);
    for (const QString &name : loaded.variableNames())
        report.setVariable(name, loaded.variable(name));
}

// Reads the file whole and leaves the checks to reportFromJson; a file that cannot be opened is
// reported before the report is touched.
void loadReport(Report &report, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
    reportFromJson(report, file.readAll());
}

} // namespace tavil::platform::report
