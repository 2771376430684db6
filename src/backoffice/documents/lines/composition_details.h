#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <vector>

#include "backoffice/documents/lines/composition.h"

// What the composition dialog's lot and serial dialogs ("Lotes composição", "Seriais composição") read
// and write, without widgets: the component's lots with what the line already holds, the serials that may
// be offered, and the checks of their OK buttons. They work on the lists of TDMComposicao.
namespace tavil::backoffice::items {

struct TLoteDialogo
{
    int idLote = 0;
    QString numLote;
    QDate validade;
    Currency qtdAtual; // net of what other lines and their compositions take
    Currency qtd;      // to take for this line
};

struct TSerialDialogo
{
    int idSerial = 0;
    QString numSerial;
    bool marcado = false;
};

class TDetalhesComposicao
{
public:
    TDetalhesComposicao(TDMComposicao &dm, int idComposicao, int idIdentificador, int numItem, Currency qtd);

    // The quantity of the component per unit produced (TB_EST_COMP_ITEM) × the units to produce.
    Currency QtdNecessaria() const;

    // The component's lots by validity; QTD is what the line already holds of each.
    std::vector<TLoteDialogo> LeLotes() const;
    // Replaces the line's lots of the component with those above 0; the refusal text when they do not add
    // up to the need (the rows stay written), or empty.
    QString GravaLotes(const std::vector<TLoteDialogo> &lotes) const;

    // The component's serials in stock ("A") by number, without those the invoice's lines hold
    // (`seriaisNota`) or that the module holds for another line; those held for this line are checked.
    std::vector<TSerialDialogo> LeSeriais(const QSet<int> &seriaisNota) const;
    // Checking adds the serial (found among "A" and "N" serials of the component); unchecking removes it.
    void MarcaSerial(const QString &numSerial, bool marcado) const;
    // The refusal text when the line's serials of the component are not exactly the need, or empty.
    QString ConfirmaSeriais() const;
    // Closing without confirming: the checked serials of the list leave the module.
    void DescartaSeriais(const std::vector<TSerialDialogo> &lista) const;

    static constexpr const char *kMsgSemMateriaPrima =
        "Não há quantidade necessária de matéria prima para esse item.";

private:
    TDMComposicao &m_dm;
    int m_idComposicao, m_idIdentificador, m_numItem;
    Currency m_qtd;
};

} // namespace tavil::backoffice::items
