#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// What the dialog after the save of a sale invoice reads of the recorded invoice: the status of its NF-e,
// whether its DIFAL takes a GNRE guide, whether it has a carrier, its correction letters, and the billing
// documents the sale-documents printing offers. Each read runs in a transaction of its own.
namespace tavil::backoffice::sale_save {

// The billing document the sale-documents printing offers after an authorisation.
struct TImpressaoCobrancaNFVenda
{
    int idNFVenda = 0;
    QString referencia; // the document code of the invoice
    QString documento;  // "Cartão", "Boleto" or empty (the printing form's own choice)
    QString valor;      // "R$ 12,34" for a store-credit payment, else empty
};

class TDocumentoNFeNFVenda
{
public:
    TDocumentoNFeNFVenda(platform::db::Connection &conexao, int idNFVenda)
        : m_conexao(conexao), m_idNFVenda(idNFVenda)
    {
    }

    // The status of the invoice's NF-e row (the last one that has one), trimmed; empty without one.
    QString Status() const;
    // Whether the DIFAL takes a guide: a shared ICMS or FCP of the destination above zero, for a customer of
    // a state that collects it this way (any but ES, RJ, SP and AC).
    bool GuiaDifal() const;
    // Whether the invoice has a carrier row (TB_NFV_TRANSPORTADOR).
    bool TemTransportadora() const;
    // The event sequences of the invoice's correction letters.
    QList<int> SequenciasCartaCorrecao() const;
    // The billing documents to print. With payment rows: none unless one is in instalments; then a "Boleto"
    // for each payment of form 5 with its value plus the plan's interest. Without payment rows: one for an
    // invoice in instalments whose payment form is not the multiple one, "Cartão" when the plan names a card.
    QList<TImpressaoCobrancaNFVenda> ImpressoesCobranca() const;

private:
    platform::db::Connection &m_conexao;
    int m_idNFVenda = 0;
};

} // namespace tavil::backoffice::sale_save
