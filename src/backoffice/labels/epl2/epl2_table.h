#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "backoffice/labels/epl2/epl2_values.h"

// The table of one label-printer model, kept as data: a JSON file per model (a Qt resource), checked when
// loaded. The engine (epl2_engine.h) writes every model's files from its table; no code branches on a
// model's name. The format is described in docs/labels.md.
namespace tavil::backoffice::labels {

// A piece of a line's text: fixed text, or a value of the product or of the options.
struct TPedacoTexto
{
    enum class Tipo {
        Literal,
        Codigo,
        CodigoRef,
        Identificador,
        Referencia,
        CodBarra,
        Barras,
        Descricao,
        DescricaoMaiuscula,
        Preco,
        APrazo,
        Parcela,
        Parcelas,
        Juro,
        Margem,
        TopoMais,    // top offset + constante
        TopoMenos,   // constante − top offset
        MargemMenos, // constante − margin
    };
    Tipo tipo = Tipo::Literal;
    QString texto; // Literal
    int de = 1;    // characters de..ate of the value (1-based); ate 0: to the end
    int ate = 0;
    int constante = 0; // TopoMais / TopoMenos / MargemMenos
};
using TModeloTexto = std::vector<TPedacoTexto>;

// A condition on the options and the product: names joined by "&", "|", "!" and parentheses.
struct TCondicao
{
    enum class Tipo { Sempre, Nome, Nao, E, Ou };
    enum class Nome {
        Preco,
        Promocional,
        Prazo,
        Referencia,
        RefBarras,
        DescricaoMaior,
        Presente,
        TemCodBarra,
        TemReferencia,
        TemBarras,
        Barras13, // the bar-code content is exactly 13 characters long
        Nunca,    // never (a line a source leaves out)
    };
    Tipo tipo = Tipo::Sempre;
    Nome nome = Nome::Preco;
    std::vector<TCondicao> filhos;
};

// One A or B line of a label: its fixed prefix and its quoted data per position, and when it is written.
struct TLinhaVariante
{
    std::vector<TModeloTexto> em;   // one per position
    std::vector<TModeloTexto> dado; // one per position
    std::vector<TCondicao> quando;  // one per position
};
struct TLinhaEtiqueta
{
    std::array<TLinhaVariante, 3> porFonte; // indexed by TFonteProdutos
};

// A plain command line, written when its condition on the options holds.
struct TComandoEtiqueta
{
    TModeloTexto texto;
    TCondicao quando;
};

struct TLayoutEtiqueta
{
    QString id;                              // "1x3"
    QString legenda;                         // the radio button's caption, stored as MODELO_ETIQUETA
    QString arquivo;                         // "1x3.txt", written in the local folder
    std::vector<TComandoEtiqueta> inicio;    // lines once at the start of the file
    std::vector<TComandoEtiqueta> cabecalho; // lines at the start of every form
    int posicoes = 1;                        // labels per form, filled in order
    std::vector<TComandoEtiqueta> fim;       // the closing lines of a form
    std::vector<TLinhaEtiqueta> linhas;      // the lines of one label
    bool notaComPromocional = false; // the purchase invoice too prints the promotional price when asked
};

struct TTabelaModelo
{
    QString modelo; // "Argox Modelo OS 214" (MODELO_IMPRESSORA)
    std::vector<TLayoutEtiqueta> layouts;

    const TLayoutEtiqueta *layout(const QString &id) const;
    const TLayoutEtiqueta *layoutPorLegenda(const QString &legenda) const;
};

// Reads and checks a model table. Raises EEtiqueta naming the place of the first fault (an unknown key,
// value or name, a prefix list whose length is not the number of positions, a bad file name, ...).
TTabelaModelo CarregaTabelaModelo(const QByteArray &json);

// --- the registered models ---

// Registers the table of a model (a file or a ":/" resource path); a later registration of the same model
// replaces the earlier one. The five models of the form (Argox OS 214 and OS 214 plus, Zebra TLP 2844 and
// GC420T, Elgin BTP-L42) are registered from the start.
void RegistraModeloEtiqueta(const QString &modelo, const QString &caminhoTabela);
// The models with a table.
QStringList ModelosEtiquetaRegistrados();
// The loaded, checked table of a registered model (loaded once), or null when the model has none.
// A table that does not load raises EEtiqueta.
std::shared_ptr<const TTabelaModelo> TabelaModelo(const QString &modelo);

} // namespace tavil::backoffice::labels
