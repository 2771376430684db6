#pragma once

#include <vector>

#include <QString>

namespace tavil::pos::fechamento {

struct TFormaPagamento;

// The payment forms' shortcut keys of the closing hub. The point of sale stores a shortcut as the Windows
// key code of the key, after "16, " when Shift alone is held or "12, " when Alt alone is held ("16, 123" is
// Shift+F12). One table maps those codes to Qt keys; the hub reads the forms' shortcuts once when it opens
// and then finds the form of a key pressed without asking the database.

// The Windows key code of a Qt key (0 when the table has none); keypad keys with `teclado numérico`.
int CodigoTeclaWindows(int teclaQt, bool tecladoNumerico = false);
// The Qt key of a Windows key code (0 when the table has none).
int TeclaQtDoCodigo(int codigoWindows, bool *tecladoNumerico = nullptr);

// A shortcut as the hub compares it: the Qt key and which modifier is held alone.
struct TAtalho
{
    int tecla = 0;
    bool shift = false;
    bool alt = false;
    bool tecladoNumerico = false;
    friend bool operator==(const TAtalho &, const TAtalho &) = default;
};

// The stored command text read as a shortcut; false when it is not one of the table.
bool LeComandoAtalho(const QString &comando, TAtalho *atalho);
// The command text of a key pressed with its modifiers (Qt::KeyboardModifiers as int): "16, " only with
// Shift alone, "12, " only with Alt alone, the key itself not being that modifier; empty when the key is
// not in the table.
QString ComandoDaTecla(int teclaQt, int modificadores);

// The forms' shortcuts read once: the form id of a key pressed (0 when none).
class TAtalhosPagamento
{
public:
    void Carrega(const std::vector<TFormaPagamento> &formas);
    int FormaDaTecla(int teclaQt, int modificadores) const;
    bool vazio() const { return m_atalhos.empty(); }

private:
    std::vector<std::pair<TAtalho, int>> m_atalhos;
};

} // namespace tavil::pos::fechamento
