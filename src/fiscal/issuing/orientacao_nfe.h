#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// The guidance the NF-e issue gives when sending fails: what the user should correct, by fragments of
// the error text and by the authority's status.
namespace tavil::fiscal {

// What the guidance needs besides the error text.
struct TContextoOrientacaoNFe
{
    QString mensagem;         // the error text
    bool nfe = true;          // model 55 (false: NFC-e)
    int status = 0;           // status of the batch answer (0: none)
    bool estrangeiro = false; // the customer's city is the foreign one (9999999)
    // The product of an item number ("<id> - <description>"; empty when not found).
    std::function<QString(int item)> produtoDoItem;
    // The situation query of a duplicate document, when the user asks for it.
    std::function<void()> consultaSituacao;
    // The service-status query; its status.
    std::function<int()> statusServico;
    // 703: the emission and exit date and time set to the server's clock; false when a write failed (its
    // message already shown).
    std::function<bool()> corrigeDataHora;
};

// The registration and data guidance of an error text (one message per matching fragment, in the
// table's order; the NCM one looks the item up through `produtoDoItem`).
QStringList OrientacoesCadastroNFe(const TContextoOrientacaoNFe &contexto);

// Shows every guidance of the error: transport and certificate texts, a duplicate (the same document held
// by the authority, 204: its situation queried without asking; else the query on Yes), the secure channel,
// the service status, registrations and data, then the closing message by status (105, 506, 508, 600, 703) or
// the error text itself when nothing else explained it.
void OrientaErroNFe(const TContextoOrientacaoNFe &contexto);

} // namespace tavil::fiscal
