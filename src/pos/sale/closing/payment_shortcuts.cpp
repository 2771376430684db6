/*
 * Translates between Qt keys and Windows key codes, and finds the payment form whose stored
 * shortcut was pressed. Commands are stored as text with Windows codes; Carrega parses them once
 * into Qt keys and flags, and FormaDaTecla compares each key press with that list. ComandoDaTecla
 * goes the other way, from a pressed key to the command text. Both directions share one key table,
 * and 0 means "no key" or "no form" throughout.
 */
#include "pos/sale/closing/payment_shortcuts.h"

#include <Qt>

#include "pos/sale/closing/closing_payments.h"
#include "pos/station/pos_routines.h"

namespace tavil::pos::fechamento {

namespace {

// One key and its code. The order of the entries matters, since lookups take the first match.
struct TCodigo
{
    int qt;
    int windows;
    // True for the numeric keypad's key. It separates keys that exist twice: Key_Minus is 109 on
    // the keypad and 189 on the main keyboard.
    bool teclado = false;
};

// Keys whose Windows code is not the Qt key's own (letters and digits share their codes).
const TCodigo kTabela[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},         {Qt::Key_Return, 13},     {Qt::Key_Enter, 13, true},
    {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},        {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},   {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},        {Qt::Key_Home, 36},       {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},         {Qt::Key_Right, 39},      {Qt::Key_Down, 40},       {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},     {Qt::Key_Asterisk, 106, true},
    {Qt::Key_Plus, 107, true}, {Qt::Key_Minus, 109, true}, {Qt::Key_Period, 110, true},
    {Qt::Key_Slash, 111, true}, {Qt::Key_NumLock, 144},  {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},     {Qt::Key_Comma, 188},     {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},    {Qt::Key_Slash, 191},     {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
};

} // namespace

int CodigoTeclaWindows(int teclaQt, bool tecladoNumerico)
{
    if ((teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z))
        return teclaQt;
    // Digits differ by their place: 5 is 53 on the main keyboard and 101 on the keypad.
    if (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9)
        return tecladoNumerico ? 96 + (teclaQt - Qt::Key_0) : teclaQt;
    if (teclaQt >= Qt::Key_F1 && teclaQt <= Qt::Key_F24)
        return 112 + (teclaQt - Qt::Key_F1);
    // The exact match must come first, or Key_Period on the main keyboard would find the keypad's
    // 110 instead of 190.
    for (const TCodigo &c : kTabela)
        if (c.qt == teclaQt && c.teclado == tecladoNumerico)
            return c.windows;
    // Then the keypad flag is ignored, so that Home pressed on the keypad still gives 36.
    for (const TCodigo &c : kTabela)
        if (c.qt == teclaQt)
            return c.windows;
    return 0;
}

int TeclaQtDoCodigo(int codigoWindows, bool *tecladoNumerico)
{
    // Cleared first, so the caller's flag is defined on every return, an unknown code included.
    if (tecladoNumerico)
        *tecladoNumerico = false;
    if (codigoWindows >= 'A' && codigoWindows <= 'Z')
        return codigoWindows;
    if (codigoWindows >= '0' && codigoWindows <= '9')
        return codigoWindows;
    if (codigoWindows >= 96 && codigoWindows <= 105) {
        if (tecladoNumerico)
            *tecladoNumerico = true;
        return Qt::Key_0 + (codigoWindows - 96);
    }
    if (codigoWindows >= 112 && codigoWindows <= 135)
        return Qt::Key_F1 + (codigoWindows - 112);
    // Code 13 is listed twice; the earlier entry wins and gives Key_Return, not Key_Enter.
    for (const TCodigo &c : kTabela)
        if (c.windows == codigoWindows) {
            if (tecladoNumerico)
                *tecladoNumerico = c.teclado;
            return c.qt;
        }
    return 0;
}

// Accepts "code" or "prefix,code" in decimal: "113" is F2 and "16,116" is Shift+F5. Other
// prefixes, more parts, text that is not a number and unknown codes are refused. `atalho` may be
// null and is written only on success.
bool LeComandoAtalho(const QString &comando, TAtalho *atalho)
{
    const QStringList partes = comando.split(QLatin1Char(','));
    TAtalho a;
    bool ok = false;
    int codigo = 0;
    if (partes.size() == 1) {
        codigo = partes[0].trimmed().toInt(&ok);
    } else if (partes.size() == 2) {
        const QString prefixo = partes[0].trimmed();
        a.shift = prefixo == QStringLiteral("16");
        // The Alt prefix is the text "12", which is not the code 18 that the key table has for the
        // Alt key itself.
        a.alt = prefixo == QStringLiteral("12");
        codigo = partes[1].trimmed().toInt(&ok);
        ok = ok && (a.shift || a.alt);
    }
    if (!ok)
        return false;
    a.tecla = TeclaQtDoCodigo(codigo, &a.tecladoNumerico);
    if (a.tecla == 0)
        return false;
    if (atalho)
        *atalho = a;
    return true;
}

namespace {

TAtalho atalhoDaTecla(int teclaQt, int modificadores)
{
    // The keypad bit is masked out here, or Shift on a keypad key would fail the equality tests
    // below.
    const int relevantes = modificadores & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier |
                                            Qt::MetaModifier);
    TAtalho a;
    a.tecla = teclaQt;
    // Only the keys the keypad has twice tell the keypad apart (digits and its operators).
    const bool duplo = (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9) || teclaQt == Qt::Key_Asterisk ||
                       teclaQt == Qt::Key_Plus || teclaQt == Qt::Key_Minus || teclaQt == Qt::Key_Period ||
                       teclaQt == Qt::Key_Slash;
    a.tecladoNumerico = duplo && (modificadores & Qt::KeypadModifier);
    // Shift or Alt counts only as the sole modifier; combinations such as Ctrl+Shift leave both
    // flags false. Pressing the modifier key itself is not taken as a combination with itself.
    a.shift = relevantes == Qt::ShiftModifier && teclaQt != Qt::Key_Shift;
    a.alt = relevantes == Qt::AltModifier && teclaQt != Qt::Key_Alt;
    return a;
}

} // namespace

QString ComandoDaTecla(int teclaQt, int modificadores)
{
    const TAtalho a = atalhoDaTecla(teclaQt, modificadores);
    const int codigo = CodigoTeclaWindows(teclaQt, a.tecladoNumerico);
    if (codigo == 0)
        return {};
    return ComandoAtalho(codigo, a.shift, a.alt);
}

void TAtalhosPagamento::Carrega(const std::vector<TFormaPagamento> &formas)
{
    // Loading replaces the previous list. Forms with an empty or unreadable command are left out
    // and have no shortcut.
    m_atalhos.clear();
    for (const TFormaPagamento &f : formas) {
        TAtalho a;
        if (!f.comando.isEmpty() && LeComandoAtalho(f.comando, &a))
            m_atalhos.emplace_back(a, f.id);
    }
}

int TAtalhosPagamento::FormaDaTecla(int teclaQt, int modificadores) const
{
    TAtalho pressionado = atalhoDaTecla(teclaQt, modificadores);
    // All four fields must agree, so keypad 1 and main keyboard 1 can call different forms. If two
    // forms share a shortcut, the one loaded first is returned.
    for (const auto &[a, id] : m_atalhos) {
        if (a.tecla == pressionado.tecla && a.shift == pressionado.shift && a.alt == pressionado.alt &&
            a.tecladoNumerico == pressionado.tecladoNumerico)
            return id;
    }
    return 0;
}

} // namespace tavil::pos::fechamento
