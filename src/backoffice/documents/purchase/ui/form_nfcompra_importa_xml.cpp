// "Importar NFe": a supplier's NF-e brought into the purchase being edited through the import window,
// with the replication paused while it runs.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/documents/payments/planos.h"
#include "backoffice/documents/purchase/imports/fornecedor_xml_compra.h"
#include "backoffice/documents/purchase/imports/pausa_replicador.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"
#include "backoffice/documents/purchase/rules/copia_xml_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice::purchase_form {

namespace {

constexpr int kModuloCompras = 6;

// Sets up a temporary NF-e component from the connection's configuration just to read its schema
// folder. Any standard exception on the way gives an empty path, so the import window still opens.
QString pastaSchemasNFe(platform::db::Connection &conexao)
{
    try {
        fiscal::TFscNFe nfe;
        fiscal::ConfiguraComponenteNFe(nfe, fiscal::TfscModeloDF::moNFe, conexao);
        return nfe.Config().PathSchemas();
    } catch (const std::exception &) {
        return QString(); // a missing schema is only a warning of the intake
    }
}

} // namespace

// Checks the nature, runs the import window, then brings the accepted model into the purchase: old
// items out, new ones copied, supplier and carrier settled, taxes computed and, last, the billing.
// Until the window is accepted and the replacement of existing items confirmed, no item is
// touched.
void TFormNFCompra::bitbtnImportarXMLClick()
{
    bXML = true;
    dados.estado.bXML = true;
    dados.estado.bDI = false;
    // The nature must come first: its GFR decides whether the billing is imported, and its CFOP
    // goes to both the import window and the copy.
    if (natureza->EditNatOperacao->text().trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.")
                                   .arg(QStringLiteral("Natureza da Operação Principal")),
                               platform::MessageKind::Information);
        return;
    }
    // Read once and used twice: here for the warning and at the end to decide on the billing.
    // Answering yes goes on with the items but without the instalments.
    const bool geraFinanceiro = natureza->NaturezaAtual().gfr.trimmed() == QLatin1String("F");
    if (!geraFinanceiro &&
        shared::CaixaMensagem(QStringLiteral("Você selecionou uma natureza de operação que não gera "
                                             "financeiro.\rCaso seu XML possua financeiro, não será "
                                             "importado. Deseja continuar?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;

    // Declared before foco, which keeps a reference to it. Locals are destroyed in reverse order,
    // so the window goes first, then the focus is set, and the pause object goes last.
    bool converteu = false;
    TPausaReplicador pausa(m_conexao);
    // However the import ends: the focus on the items after a CFOP conversion, else on the nature.
    struct Foco
    {
        TFormNFCompra &f;
        // Held by reference because the value is read in the destructor, after the copy may have
        // changed it; a copy taken here would stay false and send the focus to the nature every
        // time.
        const bool &converteu;
        ~Foco()
        {
            if (converteu)
                f.itens->DBGridListaProdutos->setFocus();
            else
                f.natureza->EditNatOperacao->setFocus();
        }
    } foco{*this, converteu};

    TFNFCompraVisualizaXML janela(m_conexao, this);
    janela.aCFOPCompra = natureza->EditCFOP->text().trimmed();
    // The window works on this form's own CadProdImpXML through the pointer, so the member has to
    // outlive it, which it does as the window is local.
    janela.FCadProdImpXML = &CadProdImpXML;
    janela.opcoesCarga.pastaSchemas = pastaSchemasNFe(m_conexao);
    // The purchase id goes empty because there is no recorded purchase to tell apart:
    // CarregaNotaGravada disables the import button.
    janela.opcoesCarga.verificaNFDuplicada = [this](const QString &numero, const QString &serie,
                                                    const QString &modelo, const QString &idFornecedor) {
        return VerificaNFDuplicada(numero, serie, modelo, idFornecedor, QString());
    };
    // Both callbacks take the model by non-const reference, so what they settle about supplier and
    // carrier can be written into the same model that is copied below.
    janela.opcoesCarga.verificaFornecedor = [this](TModeloXmlCompra &m) { VerificaFornecedor(m_conexao, m); };
    janela.opcoesCarga.verificaTransportadora = [this](TModeloXmlCompra &m) {
        VerificaTransportadora(m_conexao, m);
    };
    // Raised just while the window runs and lowered before the model is copied, so code that reads
    // the flag does not take the copy for an open window.
    dados.estado.importacaoXmlAberta = true;
    // When executaImportacaoXml is set it runs the window in place of exec, and must return a
    // dialog code: Accepted alone lets the import go on.
    const int resultado = executaImportacaoXml ? executaImportacaoXml(janela) : janela.exec();
    dados.estado.importacaoXmlAberta = false;
    if (resultado != QDialog::Accepted) {
        shared::RegistraUsoRecurso(kModuloCompras, shared::trec86_NFCompra_Importar_XML);
        return;
    }
    // A reference into the window, valid because janela lives until the method returns.
    const TModeloXmlCompra &modelo = janela.modelo();
    // The question comes up only if there are items; refusing it leaves the items and their lots
    // as they were.
    if (!dados.cdsNFC_Item.isEmpty()) {
        if (shared::CaixaMensagem(
                QStringLiteral("Confirma a importação da nota fiscal eletrônica, \rexcluindo "
                               "os itens atuais?"),
                QStringLiteral("Existem itens informados na nota em edição"),
                platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        // The loop ends on an empty dataset, so ExcluiLinha has to remove a row at each pass.
        while (!dados.cdsNFC_Item.isEmpty())
            dados.ExcluiLinha();
        // The lots are a dataset of their own and are emptied separately. A pending edit is
        // settled before the first deletion, and first() gives each deletion a current row.
        dados.CDSLOTE.checkBrowseMode();
        while (!dados.CDSLOTE.isEmpty()) {
            dados.CDSLOTE.first();
            dados.CDSLOTE.deleteRecord();
        }
    }
    dados.estado.cValorNF_XML = modelo.cTotalNF;

    // The copy writes into the header, so it runs only while the header is open for editing or
    // insertion.
    if (dados.CDSNFCOMPRA().state() == platform::dataset::DataSetState::Edit ||
        dados.CDSNFCOMPRA().state() == platform::dataset::DataSetState::Insert) {
        purchase::TContextoCopiaXml contexto;
        // The clock function is optional; without one the machine's own time is used.
        contexto.agora = agora ? agora() : QDateTime::currentDateTime();
        contexto.cfopCompra = natureza->EditCFOP->text().trimmed();
        contexto.codigoFornecedorNaReferencia = janela.codigoFornecedorNaReferencia;
        // For three items the two flags are false/false, true/false and true/true: the first marks
        // every item after the first, the second the last one. A single item gives false/true.
        contexto.progresso = [](int copiados, int total) {
            shared::uFuncoesKv::MostraAguarde(total, QStringLiteral("Importando itens..."), copiados > 1,
                                              copiados >= total);
        };
        const purchase::TResultadoCopiaXml r =
            purchase::CopiaXMLParaCompra(m_conexao, dados, modelo, contexto);
        // Closed before the supplier search, which may be followed by messages.
        shared::FechaAguarde();
        converteu = r.converteu;
        // The supplier as the supplier section settles it.
        if (!modelo.aDI && !modelo.Tela.EditCnpj.trimmed().isEmpty()) {
            // The CNPJ is put in the search field with its Tag at 0, the way CarregaNotaGravada
            // does with a supplier code, so the section's normal search does the work.
            fornecedor->EditFornecedor->setText(modelo.Tela.EditCnpj.trimmed());
            fornecedor->EditFornecedor->setProperty("Tag", 0);
            fornecedor->PesquisaFornecedor();
            // the supplier settled as leaving its section settles it (state, CFOP, list closed)
            const auto &achados = fornecedor->cdsFornecedor;
            if (achados.active() && !achados.isEmpty()) {
                // Counted before the section is left, since leaving it settles on one supplier;
                // the notice about several matches comes after that.
                const bool varios = achados.recordCount() > 1;
                fornecedor->PanelFornecedorExit();
                if (varios)
                    AvisaVariosFornecedores();
            }
        }
        // Also reached when the XML brought no CNPJ: what counts is whether the header ended up
        // with a supplier.
        if (!modelo.aDI && dados.CampoCabecalho("ID_FORNEC").trimmed().isEmpty())
            shared::MostraMensagem(QStringLiteral("%1 não encontrado").arg(QStringLiteral("Fornecedor")),
                                   platform::MessageKind::Information);
        if (!modelo.vTransportadora.trimmed().isEmpty())
            transporte->MostraTransportadora(modelo.vTransportadora.trimmed().toInt());
        transporte->MostraTransporte();
    }
    adicionais->MostraDadosAdicionais();
    // One import per purchase: after it the button stays off.
    itens->bitbtnImportarXML->setEnabled(false);
    // Computed once the items and the supplier are in place, and before the billing is copied.
    CalculaImpostosTela();

    if (geraFinanceiro) {
        std::vector<TPlanoParcelamento> planos;
        // Pairs each plan with its number of instalments, so the copy can compare the plans with
        // the instalments of the XML. LePlano is called once per plan.
        for (const auto &p : faturamento.PlanosDaForma(3))
            planos.push_back({p.first, payments::LePlano(m_conexao, p.first).N_PARCELAS});
        // The plan selected so far goes in as an argument; the one the header holds afterwards
        // replaces it, and text that is not a number becomes 0. The section is refreshed last, to
        // show both.
        purchase::CopiaFaturamentoXMLParaCompra(dados, modelo, planos, faturamento.planoSelecionado);
        faturamento.planoSelecionado = dados.CampoCabecalho("ID_PARCELA").toInt();
        fatura->Atualiza();
    }
    shared::MostraMensagem(QStringLiteral("XML importado com sucesso.\rConfira as informações."),
                           platform::MessageKind::Information);
    shared::RegistraUsoRecurso(kModuloCompras, shared::trec86_NFCompra_Importar_XML);
}

} // namespace tavil::backoffice::purchase_form
