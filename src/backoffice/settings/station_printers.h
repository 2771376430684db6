#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The station's printers and printing choices of the settings page "Impressões", kept per station and
// user in tavil_local.ini: up to 20 printers in the sections "Impressora 01" to "Impressora 20" (`Nome`,
// `Porta`, `Tipo`, `MargemEsquerda`, `Ativo`) and one printer number per kind of document.
namespace tavil::backoffice {

inline constexpr int kMaxImpressorasLocais = 20;

// A printer installed on this station (a print queue) and its port (the queue's device, or empty).
struct TImpressoraSistema
{
    QString nome;
    QString porta;
};

// The source of the station's printers: the CUPS queues unless replaced (tests). Returns the previous one.
using FonteImpressoras = std::function<QList<TImpressoraSistema>()>;
FonteImpressoras DefineFonteImpressoras(FonteImpressoras fonte);
QList<TImpressoraSistema> ImpressorasSistema();

// One printer of the list; `codigo` is its section number.
struct TImpressoraLocal
{
    int codigo = 0;
    QString tipo;
    QString nome;
    QString porta;
    int margemEsquerda = 0;
    QString ativo = QStringLiteral("N");

    bool operator==(const TImpressoraLocal &) const = default;
};

// The printer kinds offered; a new printer is "Outra"; the 80-column kind "Mini-impressora - 80mm".
QStringList TiposImpressora();
inline const QString kTipoMiniImpressora = QStringLiteral("Mini-impressora - 80mm");
inline const QString kTipoOutra = QStringLiteral("Outra");

// "Impressora 01" .. "Impressora 20".
QString SecaoImpressora(int numero);

// First use of a station (the section 01 has no name): writes the sections 01 to 20 from the station's
// printers (name and port, or empty past the last printer; type "Outra", active). True when it wrote.
// A failed write raises IniWriteError after its message.
bool CriaSecoesImpressoras(const QString &arquivo, const QList<TImpressoraSistema> &sistema);

// The sections 01 to 20 with a name, in order.
QList<TImpressoraLocal> LeImpressorasLocais(const QString &arquivo);

// The list rebuilt from the station's printers in their order: numbered from 1, each keeping the type,
// active flag and margin of the earlier row of the same name ("Outra", active, 0 for a new one).
QList<TImpressoraLocal> ReconstroiImpressoras(const QList<TImpressoraLocal> &anteriores,
                                              const QList<TImpressoraSistema> &sistema);

// Writes every printer of the list to its section; a section past the list's printers is emptied, so a
// printer that is no longer installed does not come back on the next load.
void GravaImpressorasLocais(const QString &arquivo, const QList<TImpressoraLocal> &lista);

// --- the choice of printer per kind of document ---

struct TEscolhaImpressao
{
    QString campo; // the field of the one-record choice set ("RECIBO")
    QString secao; // tavil_local.ini section
    QString chave; // its key
};

const QList<TEscolhaImpressao> &EscolhasImpressao();
// Every field as a whole number (0: none).
QHash<QString, int> LeEscolhasImpressao(const QString &arquivo);
// Writes every field of the table; a failed write raises IniWriteError after its message.
void GravaEscolhasImpressao(const QString &arquivo, const QHash<QString, int> &escolhas);

} // namespace tavil::backoffice
