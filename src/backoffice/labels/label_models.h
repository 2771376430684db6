#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The printer models and the twelve layouts of the roll-label form, without widgets: which layouts a
// model offers, where its layout list closes the gap, its print button, and the options each layout
// shows.
namespace tavil::backoffice::labels {

struct TModeloImpressora
{
    QString nome;          // "Argox Modelo OS 214" (stored as MODELO_IMPRESSORA)
    QString botao;         // objectName of its button on the model panel
    QString botaoImprimir; // objectName of its "Imprimir" button
    QStringList ocultos;   // layouts it does not offer
    int topo33x25 = 253;   // top of "3 colunas 33 x 25 mm", closing the gap of the hidden ones
};
// The five models, top to bottom on the panel.
const std::vector<TModeloImpressora> &ModelosImpressora();
const TModeloImpressora *ModeloImpressora(const QString &nome);

// What a layout's click does to the options.
enum class TParcelamentoLayout {
    Liga,      // enables "Imprimir parcelamento" and its two fields, its tick unchanged
    Desliga,   // clears and disables them
    DesligaSe, // clears and disables them when the layout is the one checked (1x3, 1x3d, 33x25)
};
struct TLayoutForm
{
    QString id;      // "1x3"
    QString legenda; // the radio button's caption
    QString botao;   // "RadioButton1x3"
    QString imagem;  // "Image1x3"
    int topo = 0;
    bool recuoSuperior = false;       // "Recuo Superior:" shown
    bool descricaoMaior = false;      // "Imprimir a descrição com tamanho maior" shown
    bool descricaoMaiorGC420 = false; // ... shown only for the Zebra GC420T
    bool presente = false;            // "Ocultar preço (presente)" shown
    TParcelamentoLayout parcelamento = TParcelamentoLayout::Liga;
};
// The twelve layouts in the order of the stored-caption comparison (1x1, 1x1a, 1x2, 1x2_2, 1x2a, 1x2ad,
// 1x3, 1x3b, 1x3c, 1x3a, 1x3d) with 33x25 last.
const std::vector<TLayoutForm> &LayoutsForm();
const TLayoutForm *LayoutForm(const QString &id);
// The layout of a stored caption; "3 colunas 33 x 25 mm" for one that matches none (or is empty).
const TLayoutForm &LayoutDaLegenda(const QString &legenda);

inline const QString kModeloFastReport = QStringLiteral("FASTREPORT");

} // namespace tavil::backoffice::labels
