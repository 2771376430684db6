// "F11 - Receber Contas": customers' accounts received at the register through the receiving window's
// point-of-sale mode; each received account is linked to the register's movement through its own
// write-off, the receipt is offered, and instalments handed over go to a CFOP 5949 NFC-e.
#include "pos/sale/ui/main_screen.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVariantList>

#include <exception>

#include "platform/core/currency.h"
#include "pos/sale/entry/nfce_5949.h"
#include "pos/sale/ui/receiving_receipt.h"
#include "pos/station/pdv.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos {

namespace {

const QString kFormReceber = QStringLiteral("TFormReceberContas");

// An amount handed over as its plain decimal text.
platform::Currency moeda(const QVariant &v)
{
    platform::Currency c;
    platform::Currency::tryParse(v.toString(), &c);
    return c;
}

} // namespace

// The registry's receiving window in its point-of-sale mode; what it left in its properties. Its posting
// links each settlement to the register's movement `movimento` in its own transaction.
TRecebimentoCaixa RecebeContasRegistradas(QWidget *dono, int idFuncionario, int movimento,
                                          const std::function<int(QDialog &)> &executaModal)
{
    TRecebimentoCaixa r;
    QWidget *w = shared::CriaFormulario(kFormReceber, dono);
    auto *form = qobject_cast<QDialog *>(w);
    if (!form) {
        delete w;
        return r;
    }
    form->setProperty("bNFCe", true);
    form->setProperty("idFuncionario", idFuncionario);
    form->setProperty("idMovimentoCaixa", movimento);
    r.vinculadas = true;
    executaModal(*form);
    for (const QVariant &v : form->property("ContasRecebidasNFCe").toList()) {
        const QVariantMap m = v.toMap();
        r.recebidas.push_back({m.value(QStringLiteral("CLIENTE")).toString(),
                               m.value(QStringLiteral("DOCUMENTO")).toString(),
                               m.value(QStringLiteral("IDCTAREC")).toInt(), moeda(m.value(QStringLiteral("VLRRECEB"))),
                               m.value(QStringLiteral("IDBAIXA")).toInt()});
    }
    for (const QVariant &v : form->property("ContaNFCe_Decreto56670_22").toList()) {
        const QVariantMap m = v.toMap();
        r.decreto.push_back({m.value(QStringLiteral("id_ctaRec")).toInt(),
                             m.value(QStringLiteral("id_cliente")).toInt(), moeda(m.value(QStringLiteral("valor")))});
    }
    delete form;
    return r;
}

void TFormPrincipal::HabilitaRecebimento()
{
    if (!m_ganchos.recebeContas && !shared::FormularioInstalado(kFormReceber)) {
        imgRecebimento->setEnabled(false);
        imgRecebimento->setToolTip(shared::kTextoNaoDisponivel);
        return;
    }
    // The receiving-accounts module's rights: none, or one of the rights that do not receive.
    const QString permissoes = shared::PermissoesModulo(IdFuncionario, 10, false);
    const bool recebe = permissoes != QLatin1String("00000000") && permissoes != QLatin1String("01000000") &&
                        permissoes != QLatin1String("00001000") && permissoes != QLatin1String("00010000");
    imgRecebimento->setEnabled(recebe);
    imgRecebimento->setToolTip(QStringLiteral("F11 - Receber Contas"));
}

void TFormPrincipal::imgRecebimentoClick()
{
    if (bCupomAberto || !imgRecebimento->isEnabled() || gerandoNFCe5949())
        return;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // 1. The register open, or opened now.
    if (!CaixaAbertoOuAbre(QStringLiteral("Caixa fechado. Abra o caixa para receber contas.")))
        return;
    const int movimento = TPdv::CaixaAberto(iCaixa, &conexao);
    // 2. The receiving window in its point-of-sale mode.
    const TRecebimentoCaixa recebimento =
        m_ganchos.recebeContas
            ? m_ganchos.recebeContas()
            : RecebeContasRegistradas(this, IdFuncionario, movimento, m_ganchos.executaModal);
    // 3. Each received account linked through its own write-off, all in one transaction (the registered
    // window's posting already linked them in its own).
    if (!recebimento.recebidas.empty()) {
        cdsRecebimentos = recebimento.recebidas;
        try {
            if (!recebimento.vinculadas)
                VinculaRecebimentos(conexao, movimento, cdsRecebimentos);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
        if (shared::CaixaMensagem(QStringLiteral("Deseja imprimir o recibo da(s) conta(s) recebida(s)?"),
                                  QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
            ImprimeRecibo(conexao, cdsRecebimentos, Configuracoes.sArquivoIni);
    }
    // 4. The instalments handed over to a CFOP 5949 NFC-e.
    if (!recebimento.decreto.empty()) {
        if (bCupomAberto)
            shared::MostraMensagem(QStringLiteral("Há uma venda aberta no momento.\r\nFinalize ou cancele essa "
                                                  "venda para poder \"Emitir NFC-e (CFOP 5949)\"."),
                                   platform::MessageKind::Information);
        else if (m_ganchos.geraNFCe5949) {
            QList<TNFCe_Decreto56670_22> recibos;
            for (const TContaDecreto &d : recebimento.decreto)
                recibos.append({d.idContaReceber, d.idCliente, d.valor});
            m_ganchos.geraNFCe5949(recibos);
        }
        else
            naoDisponivel();
    }
    EditComando->setFocus();
}

} // namespace tavil::pos
