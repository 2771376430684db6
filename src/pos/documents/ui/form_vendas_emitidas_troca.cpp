// "Imprimir Comprovante Troca" of the issued-sales list: the row's sale handed to the installed reprint of
// the exchange voucher, the items loaded for it when the detail tabs do not show them.
#include <QAction>
#include <QTabWidget>

#include <exception>

#include "pos/documents/ui/form_vendas_emitidas.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

TReimprimeComprovanteTroca &reimpressao()
{
    static TReimprimeComprovanteTroca f;
    return f;
}

} // namespace

void InstalaReimpressaoComprovanteTroca(TReimprimeComprovanteTroca reimprime)
{
    reimpressao() = std::move(reimprime);
}

void TFormVendasEmitidas::ligaComprovanteTroca()
{
    if (!reimpressao())
        return;
    mnuImprimirComprovanteTroca1->setEnabled(true);
    mnuImprimirComprovanteTroca1->setToolTip(QString());
    mnuImprimirComprovanteTroca1->setStatusTip(QString());
    connect(mnuImprimirComprovanteTroca1, &QAction::triggered, this,
            [this] { mnuImprimirComprovanteTroca1Click(); });
}

void TFormVendasEmitidas::mnuImprimirComprovanteTroca1Click()
{
    if (!reimpressao() || VendaAtual() == 0)
        return;
    TReimpressaoTroca r;
    r.idNFVenda = VendaAtual();
    r.status = CampoAtual(QStringLiteral("STATUS"));
    r.emissao = qryNFCe.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    r.itens = [this]() -> platform::dataset::ClientDataSet & {
        if (!pcDetalhes->isVisible())
            CarregaItens();
        return qryItens;
    };
    r.executaModal = [this](QDialog &d) { return executa(d); };
    r.dono = this;
    try {
        if (reimpressao()(r))
            CarregaItens();
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
}

} // namespace tavil::pos
