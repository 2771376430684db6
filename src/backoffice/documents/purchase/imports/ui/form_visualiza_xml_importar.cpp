// "Importar" of the import window: the check of the items, the registration or link of what is missing,
// the NCM corrections and the lot choice, then OK.
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/documents/purchase/imports/confirmacao_importacao_xml.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_checks.h"
#include "shared/routines/ui/custom_dialog.h"

namespace tavil::backoffice {

namespace {

// TfrmMensagemNCM: the products whose registered NCM differs from the document's; "Sim" returns OK.
class TfrmMensagemNCM : public QDialog
{
public:
    // Copies the descriptions into the list while being built and keeps no reference to the model.
    TfrmMensagemNCM(const TModeloXmlCompra &modelo, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmMensagemNCM"));
        setWindowTitle(QStringLiteral("Atenção"));
        resize(428, 308);
        auto *raiz = new QVBoxLayout(this);
        auto *rotulo = new QLabel(
            QStringLiteral("Deseja atualizar o(s) NCM(s) do cadastro do Estoque do(s) produto(s) abaixo ?"),
            this);
        rotulo->setWordWrap(true);
        raiz->addWidget(rotulo);
        auto *lista = new QListWidget(this);
        lista->setObjectName(QStringLiteral("dbgNCM"));
        // The rows are for reading only: the answer holds for the whole list, not for single
        // products.
        for (const TNCMAtualizaXml &n : modelo.cdsNCMAtualiza)
            lista->addItem(n.descricao);
        raiz->addWidget(lista);
        auto *botoes = new QHBoxLayout;
        auto *sim = new QPushButton(QStringLiteral("Sim"), this);
        sim->setObjectName(QStringLiteral("btnSim"));
        auto *nao = new QPushButton(QStringLiteral("Não"), this);
        nao->setObjectName(QStringLiteral("btnNao"));
        botoes->addStretch();
        botoes->addWidget(sim);
        botoes->addWidget(nao);
        raiz->addLayout(botoes);
        connect(sim, &QPushButton::clicked, this, &QDialog::accept);
        // Esc and the window's close button also reject, so they count as "Não".
        connect(nao, &QPushButton::clicked, this, &QDialog::reject);
    }
};

} // namespace

// Works in a fixed order: check, register or link, show the result, sanitation, NCM corrections,
// lot choice, OK. The later steps read lists of the model, such as cdsProdutosSanear, so they must
// come after the link pass.
void TFNFCompraVisualizaXML::BitBtnImportarClick()
{
    codigoFornecedorNaReferencia = chkCodFornecedorReferencia->isChecked();

    // The check pass: refused characters stop; an item not located asks once.
    for (int i = 0; i < m_modelo.CDSITEM.size(); ++i) {
        // Both early returns of this pass come before any registration or link, so the window
        // stays open with the items unchanged.
        if (!shared::ValidaCaracteresTexto(m_modelo.CDSITEM[i].DESCRICAO_FORNECEDOR)) {
            shared::MostraMensagem(QStringLiteral("Caracteres inválidos encontrados.\rVerifique."),
                                   platform::MessageKind::Warning);
            return;
        }
        if (m_modelo.CDSITEM[i].SITUACAO == 1) {
            if (shared::CaixaMensagem(
                    QStringLiteral("Pelo menos um item não foi localizado no cadastro de estoque "
                                   "(automaticamente ou manualmente).\rDeseja continuar a importação?"),
                    QStringLiteral("Importação de NFe"),
                    platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
                return;
            break;
        }
    }

    // The link pass.
    setEnabled(false);
    bool todos = false;
    const TOpcoesCadastroXml opcoes = opcoesCadastro(*this, FCadProdImpXML);
    for (int i = 0; i < m_modelo.CDSITEM.size(); ++i) {
        TItemXmlCompra &item = m_modelo.CDSITEM[i];
        // An item of situation 3 needs neither a question nor a link here.
        if (item.SITUACAO == 3)
            continue;
        bool encontrou = false;
        // An item of situation 2 is looked up again by its two codes and its upper-case
        // description; only whether a product exists counts, not which one it is.
        if (item.SITUACAO == 2) {
            try {
                encontrou = ProdutoSemelhanteXml(m_conexao, item.CEAN, item.CEAN_TRIB, QString(),
                                                 item.DESCRICAO_FORNECEDOR.toUpper())
                                .has_value();
            } catch (const std::exception &) {
                // When the lookup fails, the item is left as it is, without question or link, and
                // the pass goes on with the next.
                continue;
            }
        }
        // Situation 1 goes straight to the question. Situation 2 gets there only if the lookup
        // found nothing; if it found a product, the other branch links the lots.
        if (item.SITUACAO == 1 || !encontrou) {
            int resposta = shared::mrAll;
            if (!todos) {
                const QString pergunta =
                    QStringLiteral("O Produto ") + item.DESCRICAO_FORNECEDOR +
                    QStringLiteral("\rnão foi encontrado no cadastro de estoque.\rDeseja "
                                   "incluí-lo?");
                resposta =
                    perguntaIncluirProduto
                        ? perguntaIncluirProduto(pergunta)
                        : shared::DialogoPersonalizado(
                              pergunta, shared::mtConfirmation, shared::mbYes | shared::mbNo | shared::mbAll,
                              QStringLiteral("Confirmação"),
                              {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Todos")});
            }
            if (resposta == shared::mrAll)
                todos = true;
            // "Não" skips only this item: it stays unregistered and the next one is asked about.
            if (resposta == platform::AnswerYes || resposta == shared::mrAll)
                CadastraProdutoXML(m_conexao, m_modelo, i, false, opcoes);
        } else {
            // The lots are linked to the identifier the item already carries, not to the product
            // found by the lookup.
            m_modelo.VinculaLotesItem(item.CPROD, item.NITEM_XML, item.ID_IDENTIFICADOR);
        }
    }
    setEnabled(true);
    // Registrations and links changed the model, so the whole document is shown again before the
    // remaining questions.
    MostraDocumento();

    // The products registered from the document go to the tax-rule service's sanitation.
    if (sUsuario_IMendes == u"S" && !m_modelo.cdsProdutosSanear.isEmpty()) {
        TFormFuncoesIMendes imendes(m_conexao, this);
        // The items must be handed over before the run, whichever of the two branches starts it.
        imendes.sItens = ItensSaneamentoXml(m_modelo);
        if (saneiaProdutos)
            saneiaProdutos(imendes);
        else
            imendes.Saneamento(QStringLiteral("XML"));
    }

    // The NCM question is asked only for an NF-e with differing products. Refusing it leaves the
    // registered NCMs alone and does not stop the import.
    if (!m_modelo.aDI && !m_modelo.cdsNCMAtualiza.isEmpty()) {
        TfrmMensagemNCM ncm(m_modelo, this);
        if (executa(ncm) == QDialog::Accepted)
            AtualizaNCMProdutosXml(m_conexao, m_modelo);
    }
    // Reached only when no check has stopped the import, so a run given up earlier leaves the
    // stored lot choice untouched.
    GravaLoteControlaVendaXml(m_conexao, chkControlarLoteVenda->isChecked());
    accept();
}

} // namespace tavil::backoffice
