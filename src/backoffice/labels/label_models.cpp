/*
 * Holds the fixed catalogue of printer models and label layouts and the lookups over it. Both
 * lists are built on first use and live until the program ends, so the pointers and references
 * handed out stay valid. Names, ids and captions are matched exactly, including case and accents.
 * The two lists depend on each other: a model's hidden layouts are named by layout id, and its
 * last number is a position in the layout column.
 */
#include "backoffice/labels/label_models.h"

namespace tavil::backoffice::labels {

const std::vector<TModeloImpressora> &ModelosImpressora()
{
    // The last number must agree with the hidden ids and with the tops in LayoutsForm. Hiding 1x3a
    // and 1x3d frees 218 and 235, so 33x25 moves up to 218; hiding 1x3d alone moves it to 235;
    // with none hidden it stays at 253.
    static const std::vector<TModeloImpressora> m = {
        {QStringLiteral("Argox Modelo OS 214"),
         QStringLiteral("SpeedButtonArgox"),
         QStringLiteral("btnImprimirArgox"),
         {},
         253},
        {QStringLiteral("Argox Modelo OS 214 plus"),
         QStringLiteral("SpeedButtonArgoxPlus"),
         QStringLiteral("btnImprimirArgoxPlus"),
         {},
         253},
        {QStringLiteral("Zebra Modelo TLP 2844"),
         QStringLiteral("SpeedButtonZebra"),
         QStringLiteral("btnImprimirZebra"),
         {QStringLiteral("1x3a"), QStringLiteral("1x3d")},
         218},
        {QStringLiteral("Zebra Modelo GC420T"),
         QStringLiteral("SpeedButtonZebraGC420"),
         QStringLiteral("btnImprimirGC420"),
         {QStringLiteral("1x3a"), QStringLiteral("1x3d")},
         218},
        {QStringLiteral("Elgin Modelo BTP-L42"),
         QStringLiteral("SpeedButtonElgin"),
         QStringLiteral("btnImprimirElgin"),
         {QStringLiteral("1x3d")},
         235},
    };
    return m;
}

const TModeloImpressora *ModeloImpressora(const QString &nome)
{
    for (const TModeloImpressora &m : ModelosImpressora())
        if (m.nome == nome)
            return &m;
    return nullptr;
}

const std::vector<TLayoutForm> &LayoutsForm()
{
    using P = TParcelamentoLayout;
    // The button name is built from the id, while the image name is passed separately because it
    // does not always follow it (1x2ad uses Image1x2adesiva). Captions are read as UTF-8 for their
    // accents.
    const auto l = [](const char *id, const char *legenda, const char *imagem, int topo, bool recuo,
                      bool maior, bool maiorGC, bool presente, P parcelamento) {
        return TLayoutForm{QString::fromLatin1(id),
                           QString::fromUtf8(legenda),
                           QStringLiteral("RadioButton") + QString::fromLatin1(id),
                           QString::fromLatin1(imagem),
                           topo,
                           recuo,
                           maior,
                           maiorGC,
                           presente,
                           parcelamento};
    };
    // The four flags of a row are, in order, recuo, maior, maiorGC and presente. A caption is also
    // the key LayoutDaLegenda compares, so rewording one sends captions stored earlier to the last
    // row.
    static const std::vector<TLayoutForm> r = {
        l("1x1", "1 coluna (gôndola) 110 x 30 mm", "Image1x1", 65, false, true, false, false, P::Liga),
        l("1x1a", "1 coluna (jóia) 85 x 10 mm", "Image1x1a", 82, false, false, false, false, P::Desliga),
        l("1x2", "2 colunas (roupa) 40 x 60 mm", "Image1x2", 99, true, false, false, true, P::Liga),
        l("1x2_2", "2 colunas (roupa) 50 x 75 mm", "Image1x2_2", 116, true, false, true, true, P::Liga),
        l("1x2a", "2 colunas (jóia) 46 x 15 mm", "Image1x2a", 133, false, false, false, false, P::Desliga),
        l("1x2ad", "2 colunas 50 x 30 mm", "Image1x2adesiva", 150, false, false, false, false, P::Liga),
        l("1x3", "3 colunas 33 x 22 mm", "Image1x3", 167, false, false, false, false, P::DesligaSe),
        l("1x3b", "3 colunas 35 x 60 mm (destacável)", "Image1x3b", 184, true, false, false, true, P::Liga),
        l("1x3c", "3 colunas 35 x 60 mm", "Image1x3c", 201, false, false, false, false, P::Liga),
        l("1x3a", "3 colunas 33 x 76 mm", "Image1x3a", 218, false, false, false, false, P::Liga),
        l("1x3d", "3 colunas 27 x 15 mm", "Image1x3d", 235, false, false, false, false, P::DesligaSe),
        l("33x25", "3 colunas 33 x 25 mm", "Image33x25", 253, false, false, false, false, P::DesligaSe),
    };
    return r;
}

const TLayoutForm *LayoutForm(const QString &id)
{
    for (const TLayoutForm &l : LayoutsForm())
        if (l.id == id)
            return &l;
    return nullptr;
}

const TLayoutForm &LayoutDaLegenda(const QString &legenda)
{
    const std::vector<TLayoutForm> &todos = LayoutsForm();
    // The loop stops before the last entry, which is returned both for its own caption and for an
    // unknown one. 33x25 must therefore remain at the end of LayoutsForm.
    for (size_t i = 0; i + 1 < todos.size(); ++i)
        if (todos[i].legenda == legenda)
            return todos[i];
    return todos.back();
}

} // namespace tavil::backoffice::labels
