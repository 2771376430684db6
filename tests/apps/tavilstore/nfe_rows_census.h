#pragma once

// The model-55 sale invoices TavilStore's census walks the grid's menu on: the store made ready to issue NF-e
// against the tax-authority stand-in, then one sale sent and authorised and one saved with its NF-e left
// unsent, each through the sale invoice window and its NF-e dialog as a clerk does.

#include <chrono>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "../../backoffice/documents/sale/ui/dialogo_nfe_teste.h"
#include "../../fiscal/issuing/sefaz_teste.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/registrations/tax/fiscal_settings.h"
#include "fiscal/danfe/form/saida_danfe_estacao.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/ui/dialogos_nfe.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

namespace tavil::backoffice::test_censo {

// The NF-e layout's schemas, their path taken when the program starts: a window an item opens may change the
// working folder.
inline const QString kEsquemasNFe =
    QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absoluteFilePath();

// The store's NF-e: the authority's stand-in and the certificate it trusts, the sales made.
struct NotasDoCenso
{
    test::TestPki pki;
    std::unique_ptr<test::SefazStandIn> sefaz;
    int autorizada = 0;
    int naoEnviada = 0;
};

// What an NF-e needs beside the census's rows: the issuer's address, registration and city, a customer with
// a CPF and an address in São Paulo, a product with its NCM and CST, the nature 5102, a model-55 series and
// the sale's accounts.
inline void LojaParaNFeDoCenso(platform::db::Connection &conexao)
{
    for (
        const char *sql :
        {"update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, 'SAO PAULO', "
         "'SP')",
         "update TB_EMITENTE set NOME_FANTA = 'LOJA', INSC_ESTAD = '110.042.490.114', ID_CIDADE = 3550308, "
         "END_TIPO = 'AVENIDA', END_LOGRAD = 'PAULISTA', END_NUMERO = '1000', END_BAIRRO = 'BELA VISTA', "
         "END_CEP = '01310-100', DDD_COMER = '11', FONE_COMER = '33334444' where ID_EMITENTE = 1",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5102', 'VENDA', 'S') matching "
         "(CFOP)",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (9101, 'VENDA DO "
         "CENSO', '5102', 'A', 'F')",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('1202', 'DEVOLUCAO DE VENDA', "
         "'S') matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5202', 'DEVOLUCAO DE COMPRA', "
         "'S') matching (CFOP)",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (9102, 'DEVOLUCAO DE "
         "VENDA DO CENSO', '1202', 'A', 'N')",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (9103, 'DEVOLUCAO DE "
         "COMPRA DO CENSO', '5202', 'A', 'N')",
         "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA, ID_SERMOD) values ('1', "
         "'55', 'A', 120, 1)",
         "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, VENDA_FRACIONADA, STATUS) "
         "values "
         "('UN', 0, 1, 'N', 'A') matching (UNIDADE)",
         "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE, STATUS, END_TIPO, END_LOGRAD, END_NUMERO, "
         "END_BAIRRO, END_CEP) values (9101, 'MARIA DO CENSO', 3550308, 'A', 'RUA', 'DAS FLORES', '12', "
         "'JARDIM', '01234-000')",
         "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (9101, '111.444.777-35')",
         "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA, STATUS, PRC_CUSTO, "
         "PRC_VENDA, CFOP_NF, GRADE_SERIE, CST_PIS, CST_COFINS) values (9101, 'CAFE DO CENSO', 0, 'UN', 'A', "
         "5, 10, '5102', 'N', '01', '01')",
         "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (91011, 9101)",
         "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, STATUS, CONTROLA_LOTE_VENDA, "
         "BAIXA_LOTE_NFV, CST, CSOSN, PRC_MEDIO, COD_NCM) values (91011, 50, "
         "'7891000100103', 'A', 'N', 'N', '000', '102', 5, '21011110')"}) {
        platform::db::Query q(conexao, QString::fromUtf8(sql));
        q.execute();
    }
    for (const auto &[chave, valor] :
         {std::pair{"NFV_SERIE_MODELO_PADRAO", "1"}, std::pair{"CTA_VENDA_MERC", "31"},
          std::pair{"VENDAS_ESTOQUE_NEGATIVO", "S"}})
        EXPECT_FALSE(shared::GravaParametro(conexao, QLatin1String(chave), QLatin1String(valor), {}));
}

// A sale of two of the census's coffee to its customer, paid "A Vista", through the sale invoice window up to
// its NF-e dialog: `transmitir` sends it ("Transmitir NFe" and OK); otherwise the dialog is closed with
// "Cancelar", the invoice kept with its NF-e unsent. The sale's id (0 when none was saved).
inline int VendaNFeDoCenso(platform::db::Connection &conexao, bool transmitir)
{
    auto gancho = test::RecordingMessageHook::install();
    gancho->defaultAnswer = platform::AnswerYes;
    sale::TFormNFVenda f(conexao);
    f.Tag = 0;
    f.iID_NFVenda = 0;
    f.executaEditorItem = [](items::TFormCadItem &e) {
        e.show();
        e.modoPesquisa = items::TModoPesquisa::ComecandoCom;
        e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(QStringLiteral("cafe do"));
        e.EditProdutoKeyPress(Qt::Key_Return);
        e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("2"));
        e.KvDBEditQuantidadeExit();
        e.BitBtnGravarClick();
        return e.result();
    };
    f.executaDialogo = [](QDialog &d) { return d.exec(); };
    sale::LigaFaturamentoEGravacao(f);
    f.resize(1366, 728);
    f.show();
    EXPECT_TRUE(f.FormShow()) << gancho->texts().join(u'|').toStdString();
    f.natureza->EditNatOperacao->setText(QStringLiteral("5102"));
    f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f.natureza->PanelNatOperacaoExit();
    f.destinatario->EditCliente->setText(QStringLiteral("maria do"));
    f.destinatario->EditClienteKeyPress(Qt::Key_Return);
    f.destinatario->PanelClienteExit();
    f.produtos->BitBtnNovoClick();
    EXPECT_EQ(f.dados.cdsNFV_Item.recordCount(), 1) << gancho->texts().join(u'|').toStdString();
    auto *faturamento = qobject_cast<payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
    EXPECT_TRUE(faturamento);
    if (faturamento) {
        faturamento->dblFormaPagtoSis->setCurrentIndex(
            faturamento->dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
        const int aVista = faturamento->dblParcelamento->findText(QStringLiteral("A Vista"));
        faturamento->dblParcelamento->setCurrentIndex(aVista >= 0 ? aVista : 0);
    }
    bool dialogo = false;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *d = qobject_cast<sale_save::TFormNFVenda_NFe *>(QApplication::activeModalWidget());
        if (!d || dialogo)
            return;
        dialogo = true;
        if (!transmitir) {
            d->btnCancelar->click();
            return;
        }
        test::TransmiteNoDialogoNFe(*d, false);
    });
    espera.start();
    f.BitBtnImprimirClick();
    espera.stop();
    EXPECT_TRUE(dialogo) << gancho->texts().join(u'|').toStdString();
    const int id = f.dados.CDSNFVENDA.active()
                       ? int(f.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger())
                       : 0;
    platform::db::Query nfe(conexao, QStringLiteral("select coalesce(max(STATUS), '') from TB_NFE where "
                                                    "ID_NFVENDA = :ID"));
    nfe.param(QStringLiteral("ID")).setInteger(id);
    nfe.open();
    const QString status = nfe.eof() ? QString() : nfe.field(0).asString().trimmed();
    if (transmitir)
        EXPECT_EQ(status, QStringLiteral("100")) << gancho->texts().join(u'|').toStdString();
    else
        EXPECT_NE(status, QStringLiteral("100"));
    return id;
}

// The automatic returns (`liga`: the census's natures and the series 1, as the fiscal settings save them;
// otherwise the settings emptied again). True when saved.
inline bool DevolucaoAutomaticaDoCenso(platform::db::Connection &conexao, bool liga)
{
    auto gancho = test::RecordingMessageHook::install();
    if (liga)
        return backoffice::GravaDevolucaoAutomatica(conexao, 9102, QStringLiteral("1"), 9103, nullptr);
    bool falhou = false;
    for (const char *chave :
         {"DEVOL_AUTO_VENDA_ID_NATOPER", "DEVOL_AUTO_VENDA_SERIE", "DEVOL_AUTO_COMPRA_ID_NATOPER"})
        falhou |= shared::GravaParametro(conexao, QLatin1String(chave), QString(), {});
    return !falhou;
}

// What TavilStore's start installs for the NF-e, while it lives: the DANFE shown as a PDF of the station and
// the NF-e's questions (the cancellation's justification) asked in their windows; put back as they were.
class SaidasNFeDoPrograma
{
public:
    SaidasNFeDoPrograma() : m_saida(fiscal::SaidaDANFE())
    {
        fiscal::InstalaSaidaDANFEEstacao();
        fiscal::InstalaDialogosNFe();
    }
    ~SaidasNFeDoPrograma()
    {
        fiscal::DefineSaidaDANFE(m_saida);
        fiscal::DefinePerguntaTextoNFe({});
        fiscal::DefineJanelaInformacoes({});
    }
    SaidasNFeDoPrograma(const SaidasNFeDoPrograma &) = delete;
    SaidasNFeDoPrograma &operator=(const SaidasNFeDoPrograma &) = delete;

private:
    fiscal::TSaidaDANFE m_saida;
};

// The store made ready and its two sales made, the authority's waits skipped; the program folder `pasta`
// takes the NF-e settings.
inline void NotasNFeDoCenso(platform::db::Connection &conexao, const QString &pasta, NotasDoCenso &notas)
{
    const QString &esquemas = kEsquemasNFe;
    LojaParaNFeDoCenso(conexao);
    notas.sefaz = std::make_unique<test::SefazStandIn>(notas.pki, esquemas);
    ASSERT_TRUE(notas.sefaz->isRunning());
    test::ConfiguraSefazTeste(conexao, pasta, notas.pki, *notas.sefaz, esquemas);
    const platform::Sleeper sono = platform::setSleeper([](std::chrono::milliseconds) {});
    notas.autorizada = VendaNFeDoCenso(conexao, true);
    notas.naoEnviada = VendaNFeDoCenso(conexao, false);
    platform::setSleeper(sono);
}

} // namespace tavil::backoffice::test_censo
