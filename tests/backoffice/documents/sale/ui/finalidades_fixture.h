// The sale invoice window against the tax-authority stand-in: the store, the purchase returned to its
// supplier, the item editor and the NF-e dialog driven as the user does, and what the stand-in received.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "../../../../fiscal/issuing/sefaz_programa.h"
#include "../../../../fiscal/issuing/sefaz_teste.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/imports/form_importacoes.h"
#include "backoffice/documents/sale/ui/imports/form_pesquisa_devolucao.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale/ui/referencias_nfvenda.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "dialogo_nfe_teste.h"
#include "issuer/settings/series_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/field.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "pos/nfce/nfce_envio_impl.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using tavil::backoffice::items::TFormCadItem;
using tavil::backoffice::items::TModoPesquisa;

namespace tavil::test::finalidades {

const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");

// The key of purchase 70 (number 555 of the supplier in Minas Gerais, December 2026).
const QString kChaveCompra = QStringLiteral("31261245997418000153550010000005551123456782");

// A line the item editor adds: the start of the product's description, the quantity, and the ICMS base and
// value or the IPI value typed by hand (for a complement of tax), the unit price typed (none: the
// product's), the CFOP chosen in the editor's list (none: the one it proposes) and the line's discount in
// reais (none: no discount).
struct TLinhaEditor
{
    // Typed into the editor in its begins-with search mode, so the text has to be distinctive
    // enough for the wanted product to be the row the list offers.
    QString busca;
    QString quantidade = QStringLiteral("1");
    // The manual tax fields are filled as a group, and only when baseICMS or valorIPI has text:
    // the ones left empty are then typed as "0". An ICMS value therefore needs a base or an IPI
    // value beside it to reach the editor.
    QString baseICMS, valorICMS, valorIPI;
    QString unitario;
    QString cfop;
    QString desconto;
    // Zero leaves the tab alone. A positive value is looked up as the item data of the reasons
    // combo, not as its position in the list.
    int motivoDesoneracao = 0; // the ICMS relief reason picked on the tab "Desoneração", when any
};

// A test normally calls Abre, Natureza, Cliente, Adiciona, AVista and Emite in that order, as
// VendaAutorizada does. The windows keep callbacks that capture this fixture and read `linhas`,
// `proxima` and `resposta`, so a window must not outlive it. GoogleTest builds a new fixture
// object for each test, so the fields start afresh, while the database and the program-wide
// settings are shared and have to be put back by TearDown.
class FinalidadesNFe : public ::testing::Test
{
protected:
    // The order matters: the cleaned store comes first, then supplier 9 and the CFOPs, then the
    // purchase that refers to them, then the data folder and the authority that is configured on
    // it.
    void SetUp() override
    {
        // The application object is created once per process and kept for the following tests.
        // QApplication holds a reference to argc and uses argv for its whole life, so both are
        // static; locals would dangle as soon as SetUp returned.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_nfe_purposes";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        auto &tdb = test::TestDatabase::instance();
        auto &c = tdb.connection();
        // Also run before the test, not just after it: supplier 9 goes in below with a plain
        // insert, which would collide with a row left by a run that was cut short.
        Limpa();
        DadosDaLojaParaNFe(QStringLiteral("1, 2"));
        Executa(c, QStringLiteral("update TB_CLI_PJ set INSC_ESTAD = '0623079040081' where ID_CLIENTE = 2"));
        Executa(c, QStringLiteral("delete from TB_NFVENDA_GEN_ID where ID_SERMOD = 2"));
        // Supplier 9 (customer 2's CNPJ) and the return nature 3 (5202).
        for (const char *sql :
             {"insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
              "values (3, 'DEVOLUCAO DE COMPRA', '5202', 'A', 'N')",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5202', 'DEVOLUCAO', 'S') "
              "matching (CFOP)",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6202', 'DEVOLUCAO FORA', "
              "'S') matching (CFOP)",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('2102', 'COMPRA FORA', "
              "'S') matching (CFOP)",
              "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_CIDADE) "
              "values (9, 'COMERCIO MINEIRO LTDA', '45.997.418/0001-53', 'A', 3106200)"})
            Executa(c, QString::fromUtf8(sql));
        // GravaCompra needs supplier 9, so it can run only after the inserts above.
        compra = GravaCompra();
        // GravaCompra gives 0 when the purchase could not be recorded. A fatal failure in SetUp
        // makes GoogleTest skip the test body but still run TearDown.
        ASSERT_GT(compra, 0);
        // Points at nature 3 (CFOP 5202), inserted above; the two have to change together.
        Parametro(QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER"), QStringLiteral("3"));
        Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
        pasta = tdb.folder();
        platform::setProgramFolder(pasta);
        // Virtual, so a derived fixture can use another authority. If it leaves `sefaz` null,
        // Emite takes the authorised XML from the data folder instead.
        PreparaAutoridade();
        // Waits that go through the platform's sleeper end at once, so retries cost no test time.
        // The previous sleeper is kept for TearDown.
        anteriorSono = platform::setSleeper([](std::chrono::milliseconds) {});
        // Messages are recorded instead of stopping the test for a user, and questions get Yes
        // unless a test sets another answer. Mensagens reads the recorded texts.
        hook = test::RecordingMessageHook::install();
        hook->defaultAnswer = platform::AnswerYes;
        backoffice::sale_save::InstalaDialogoNFe();
    }
    void TearDown() override
    {
        Limpa();
        LimpaNotas();
        // Parameters live in the shared database and would change the next test's outcome. The
        // list also covers NAO_CONTRIBUINTE_IPI, which SetUp does not write but a test may, and
        // the environment settings left by NFCeAutorizadasDoCaixa.
        Parametro(QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER"), QString());
        Parametro(QStringLiteral("NAO_CONTRIBUINTE_IPI"), QString());
        Parametro(QStringLiteral("NFCE_AMBIENTE"), QString());
        Parametro(QStringLiteral("NFCE_SERIE_PRODUCAO"), QString());
        Parametro(QStringLiteral("NFE-AMBIENTE"), QString());
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFV_IMPORTACAO_DAV_VALIDOS'"));
        // The sleeper and the program folder are settings of the whole process, so they outlive
        // the fixture unless they are put back here.
        platform::setSleeper(anteriorSono);
        platform::setProgramFolder(QString());
    }

    // Purchase 555 of supplier 9 as the purchase window's "Finalizar" records it: 2 x 8,00 of product 600
    // with ICMS 2,88, IPI 0,80 and ST 1,36 (base 23,52 at 18 %), 1 x 5,00 of product 601, paid in cash.
    // With `numero` and `chave` another purchase of the same goods; without `comST` the coffee's ST is left
    // out (its ICMS and IPI stay).
    static int GravaCompra(int numero = 555, const QString &chave = kChaveCompra, bool comST = true)
    {
        // Static and free of fixture fields: it works on the shared connection alone, so a test
        // can record further purchases with their own number and key. The default arguments give
        // the purchase SetUp keeps in `compra`.
        auto &c = test::TestDatabase::instance().connection();
        backoffice::purchase::TDadosNFCompra d(c);
        d.NovaNota();
        auto &cab = d.CDSNFCOMPRA();
        // The header has to be in edit state before its fields are set, and it is posted before
        // the first line is added.
        cab.edit();
        const auto h = [&](const char *n) -> platform::dataset::Field & {
            return cab.fieldByName(QString::fromLatin1(n));
        };
        h("NF_NUMERO").setAsInteger(numero);
        h("NF_SERIE").setAsString(QStringLiteral("1"));
        h("NF_MODELO").setAsString(QStringLiteral("55"));
        h("ID_FORNEC").setAsInteger(9);
        h("ID_FMAPGTO").setAsInteger(1);
        h("ID_PARCELA").setAsInteger(1);
        h("DT_EMISSAO").setValue(QDateTime(QDate(2026, 12, 2), QTime()));
        h("DT_ENTRADA").setValue(QDateTime(QDate(2026, 12, 2), QTime()));
        h("TIPO_FRETE").setAsString(QStringLiteral("9"));
        // The key has to agree with the header. After the state (31) and the year and month (2612)
        // it holds the CNPJ of supplier 9, model 55, series 001 and number 000000555. A caller
        // that passes another `numero` should pass a key built for it.
        h("NFE_ORIGEM").setAsString(chave);
        h("VLR_TOTPROD").setAsCurrency(Moeda("21"));
        // The products are 16,00 + 5,00 = 21,00. With IPI 0,80 and ST 1,36 the total is 23,16;
        // without the ST it is 21,80. Change a line's amounts and these totals must follow.
        h("VLR_TOTAL").setAsCurrency(Moeda(comST ? "23,16" : "21,80"));
        cab.post();
        // Frete and CFOP are also kept as the texts of the window's controls, outside the header
        // dataset, so they are filled here to match TIPO_FRETE and the lines' CFOP.
        d.estado.ComboBoxFrete = QStringLiteral("9 - Sem frete");
        d.estado.EditCFOP = QStringLiteral("2102");
        struct TLinhaCompra
        {
            int produto;
            const char *descricao, *qtd, *unit, *total;
            bool impostos;
        };
        // Two lines on purpose: one with taxes and one without, so that a return has to carry
        // taxes for the first and none for the second.
        for (const TLinhaCompra &l : {TLinhaCompra{600, "CAFE EM PO 500G", "2", "8", "16", true},
                                      TLinhaCompra{601, "ACUCAR CRISTAL 1KG", "1", "5", "5", false}}) {
            d.NovaLinha();
            auto &i = d.cdsNFC_Item;
            const auto g = [&](const char *n) -> platform::dataset::Field & {
                return i.fieldByName(QString::fromLatin1(n));
            };
            g("ID_IDENTIFICADOR").setAsInteger(l.produto);
            g("DESCRICAO").setAsString(QString::fromLatin1(l.descricao));
            g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
            g("QTD_ITEM").setAsCurrency(Moeda(l.qtd));
            g("VLR_UNIT").setAsCurrency(Moeda(l.unit));
            g("VLR_TOTPROD").setAsCurrency(Moeda(l.total));
            g("VLR_TOTAL").setAsCurrency(Moeda(l.total));
            g("VLR_DESC").setAsCurrency(Moeda("0"));
            g("CONVERSOR").setAsCurrency(Moeda("1"));
            g("OPERACAO").setAsInteger(2);
            g("CFOP").setAsString(QStringLiteral("2102"));
            // The first digit is the origin of the goods and the other two the tax situation: 10
            // is taxed with ICMS charged by substitution, 00 is taxed in full. Without `comST` the
            // coffee therefore becomes 000 but keeps its ICMS amounts below.
            g("CST").setAsString(l.impostos && comST ? QStringLiteral("010") : QStringLiteral("000"));
            if (l.impostos) {
                // The amounts are written ready-made and have to fit the rates: 16,00 x 18 % =
                // 2,88 of ICMS, and 16,00 x 5 % = 0,80 of IPI.
                g("VLR_BC_ICMS").setAsCurrency(Moeda("16"));
                g("ALIQ_ICMS").setAsCurrency(Moeda("18"));
                g("POR_ICMS").setAsCurrency(Moeda("18"));
                g("POR_BC_ICMS").setAsCurrency(Moeda("100"));
                g("VLR_ICMS").setAsCurrency(Moeda("2,88"));
                g("CST_IPI").setAsString(QStringLiteral("00"));
                g("ALIQ_IPI").setAsCurrency(Moeda("5"));
                g("POR_IPI").setAsCurrency(Moeda("5"));
                g("VLR_IPI").setAsCurrency(Moeda("0,8"));
            }
            if (l.impostos && comST) {
                // Set only when the purchase has ST; otherwise these columns stay as NovaLinha
                // left them.
                g("INFORMA_ST").setAsString(QStringLiteral("N"));
                g("MVA").setAsCurrency(Moeda("40"));
                g("POR_BC_ICMS_ST").setAsCurrency(Moeda("100"));
                g("ALIQ_ST_ORIG").setAsCurrency(Moeda("12"));
                g("ALIQ_ST_DEST").setAsCurrency(Moeda("18"));
                // The base is the goods plus the IPI, raised by the 40 % margin: (16,00 + 0,80) x
                // 1,40 = 23,52.
                g("VLR_BC_ICMS_ST").setAsCurrency(Moeda("23,52"));
                g("VLR_ICMS_ST").setAsCurrency(Moeda("1,36"));
            }
            i.post();
        }
        // The context carries what the purchase window would supply from its controls. The payment
        // texts and the instalment id describe the same choice as ID_FMAPGTO and ID_PARCELA in the
        // header, so keep them in step.
        backoffice::purchase_save::TContextoGravacaoNFCompra ctx;
        ctx.gfrNatureza = QStringLiteral("N");
        ctx.textoFormaPagamento = QStringLiteral("Dinheiro");
        ctx.textoParcelamento = QStringLiteral("Nenhum");
        ctx.utilizacaoFormaPagamento = QStringLiteral("N");
        ctx.idParcela = 1;
        ctx.ieFornecedor = QStringLiteral("ISENTO");
        // A refusal is reported with its message but does not throw; the caller sees it as id 0.
        // On success the id is read back from the header dataset after the recording.
        const auto r = backoffice::purchase_save::FinalizaNFCompra(d, c, ctx);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return r.ok ? d.CDSNFCOMPRA().fieldByName(QStringLiteral("ID_NFCOMPRA")).asInteger() : 0;
    }

    // Amounts are given as text with a decimal comma, such as "23,52", so the cents never pass
    // through a binary floating-point number.
    static platform::Currency Moeda(const char *v)
    {
        platform::Currency m;
        platform::Currency::tryParse(QString::fromLatin1(v), &m);
        return m;
    }

    // The documents and purchases the tests write, besides the store's invoices.
    static void Limpa()
    {
        // what the till's recording and opening write
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE"), QStringLiteral("TB_A2_PAF"),
             QStringLiteral("TB_NFV_ITEM_FCP"), QStringLiteral("TB_NFV_ITEM_ISS"),
             QStringLiteral("TB_NFV_ITEM_OBSERV"), QStringLiteral("TB_NFV_ITEM_COMISSAO"),
             QStringLiteral("TB_NFVENDA_NOME"), QStringLiteral("TB_PDV_VENDA"),
             QStringLiteral("TB_PDV_VENDA_DIRETA"), QStringLiteral("TB_PDV_MOV")});
        // The list goes from the detail tables to TB_NFC_ITEM, TB_NFCOMPRA and finally
        // TB_FORNECEDOR. A table added here belongs before those its rows refer to, so that
        // foreign keys do not stop the deletion.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_VINCULO_MANUAL"),
                                                    QStringLiteral("TB_VINCULO_RETORNO"),
                                                    QStringLiteral("TB_NFV_ITEM_DEVOLUCAO"),
                                                    QStringLiteral("TB_NFE_INFFISCO"),
                                                    QStringLiteral("TB_NFE"),
                                                    QStringLiteral("TB_NFC_ITEM_IPI"),
                                                    QStringLiteral("TB_NFC_ITEM_ICMS"),
                                                    QStringLiteral("TB_NFC_ITEM_ST"),
                                                    QStringLiteral("TB_NFV_ITEM_ICMS"),
                                                    QStringLiteral("TB_NFV_ITEM_COFINS"),
                                                    QStringLiteral("TB_NFV_ITEM_PIS"),
                                                    QStringLiteral("TB_NFV_ITEM_ST"),
                                                    QStringLiteral("TB_NFCOMPRA_VINCULO"),
                                                    QStringLiteral("TB_NFCOMPRA_VINCULO_MANUAL"),
                                                    QStringLiteral("TB_NFC_ITEM_DEVOLUCAO"),
                                                    QStringLiteral("TB_CTAPAG_MOVTO"),
                                                    QStringLiteral("TB_NFC_CTAPAG"),
                                                    QStringLiteral("TB_CONTA_PAGAR"),
                                                    QStringLiteral("TB_NFCOMPRA_FMAPAGTO"),
                                                    QStringLiteral("TB_NFC_ITEM_OBSERV"),
                                                    QStringLiteral("TB_NFC_ITEM_LOTE"),
                                                    QStringLiteral("TB_NFC_ITEM_IMPORTACAO"),
                                                    QStringLiteral("TB_NFC_SERIAL"),
                                                    QStringLiteral("TB_NFC_ITEM_PIS"),
                                                    QStringLiteral("TB_NFC_ITEM_COFINS"),
                                                    QStringLiteral("TB_NFC_ITEM_FCP"),
                                                    QStringLiteral("TB_NFC_ITEM_ISS"),
                                                    QStringLiteral("TB_NFC_TRANSPORTADOR"),
                                                    QStringLiteral("TB_NFC_CENTROCUSTOS"),
                                                    QStringLiteral("TB_NFC_PROD_RURAL"),
                                                    QStringLiteral("TB_NFC_CMPL"),
                                                    QStringLiteral("TB_NFC_ITEM"),
                                                    QStringLiteral("TB_NFCOMPRA"),
                                                    QStringLiteral("TB_FORNECEDOR")});
    }

    // `quantas` NFC-e of customer 1 (one coffee, 600, at 10,00 in cash, CST 000 at 18 %), numbers 501 on of
    // series 1 in production (where the invoices then go), each recorded by the till's recording on register
    // 1 (opened by the till's opening) on 10/12/2026 and authorised as the till writes the authority's
    // answer; their keys.
    QStringList NFCeAutorizadasDoCaixa(int quantas)
    {
        auto &c = test::TestDatabase::instance().connection();
        // The issuer's data is loaded from the database first, ahead of the till code that runs
        // below.
        pos::TEmitente::Carregar(&c);
        Parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"));
        Parametro(QStringLiteral("NFCE_SERIE_PRODUCAO"), QStringLiteral("1"));
        Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1")); // the invoices in production too
        // Model 65 is the NFC-e. Its next number, 501, is also the base of the protocol numbers
        // made up below, so the two have to change together.
        issuer::TSerieNFe serie;
        serie.serie = QStringLiteral("1");
        serie.modelo = QStringLiteral("65");
        serie.status = QStringLiteral("A");
        serie.proxima = 501;
        EXPECT_TRUE(issuer::GravaSerieNFe(c, serie));
        // When the register does not open the list comes back empty and no failure is recorded
        // here, so the test should check how many keys it got.
        if (!pos::TPdv::aberturaCaixa(1, platform::Currency(), 0, &c))
            return {};
        const QDateTime momento(QDate(2026, 12, 10), QTime(10, 0));
        QStringList chaves;
        for (int i = 0; i < quantas; ++i) {
            // Each sale gets its own recorder, so nothing of the previous sale's items or payments
            // carries over.
            pos::TGravacaoVenda g(&c);
            // The clock is fixed so that dates do not depend on the day of the run: sale 0 is at
            // 10:00, sale 1 at 10:01, and so on. The lambda refers to `i` and `momento`, which is
            // fine because the recorder dies within the same pass of the loop.
            g.DefineRelogio([&](platform::db::Transaction &) { return momento.addSecs(60 * i); });
            g.Aberta.cabecalho.idPdv = 1;
            // The subtotal, the single item (1 x 10,00) and the cash payment have to agree, since
            // they are set independently of one another.
            g.Aberta.cabecalho.subtotal = platform::Currency(10);
            g.Aberta.cliente.idCliente = 1;
            pos::TItemVendaPdv item;
            item.numero = 1;
            item.idIdentificador = 600;
            // The item needs the stock id as well as the identifier 600, and it is looked up
            // because the database assigns it.
            item.aberto.idEstoque = Valor(QStringLiteral("select ID_ESTOQUE from TB_EST_IDENTIFICADOR where "
                                                         "ID_IDENTIFICADOR = 600"))
                                        .toInt();
            item.quantidade = platform::Currency(1);
            item.unitario = platform::Currency(10);
            item.unidade = QStringLiteral("UN");
            item.cfop = QStringLiteral("5102");
            item.aberto.cst = QStringLiteral("000");
            item.aberto.aliquotaIcms = platform::Currency(18);
            item.aberto.cstPis = item.aberto.cstCofins = QStringLiteral("01");
            g.Aberta.itens.Acrescenta(item);
            pos::TPagamentoAberto dinheiro;
            dinheiro.sequencia = platform::Currency(1);
            dinheiro.idForma = 1;
            dinheiro.valor = platform::Currency(10);
            pos::InserePagamento(g.Aberta.pagamentos, dinheiro);
            try {
                // The document comes first, because the payment needs its id; Confirma then closes
                // the sale. The access key is read only after that.
                const pos::TDados_NF nf = g.GravaNFCe(QStringLiteral("NFCE"), false);
                g.GravaFormaPagamento(nf.id_NFVenda);
                g.Confirma();
                const QString chave = pos::LinhaNFCeVenda(c, nf.id_NFVenda).chave.trimmed();
                // The authority's answer goes in a transaction of its own, after the sale has been
                // confirmed, and needs its own commit.
                platform::db::Transaction t(c);
                pos::TRespostaNFCe r;
                // Status 100 is the authority's code for an authorised document. It is passed once
                // more as text to GravaRetornoEnvioNFCe.
                r.cStat = 100;
                r.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
                r.nProt = QStringLiteral("13526000000%1").arg(501 + i);
                r.chave = chave;
                // Received five seconds after the sale, so the first answer is at 10:00:05 and the
                // second at 10:01:05.
                r.dhRecbto = platform::TDateTime::fromDateTime(momento.addSecs(60 * i + 5));
                pos::GravaRetornoEnvioNFCe(t, nf.id_NFVenda, r, QStringLiteral("100"), momento.date(),
                                           momento.time());
                t.commit();
                chaves << chave;
            } catch (const std::exception &e) {
                // An exception becomes a test failure, and the keys gathered so far are dropped:
                // the caller gets either all the keys or an empty list.
                ADD_FAILURE() << e.what();
                return {};
            }
        }
        return chaves;
    }

    // The authority in this process, its settings in the database and the data folder.
    virtual void PreparaAutoridade()
    {
        sefaz = std::make_unique<test::SefazStandIn>(pki, kSchemas);
        // A failed assertion leaves only this method, so SetUp goes on; GoogleTest then skips the
        // test body because the failure is fatal.
        ASSERT_TRUE(sefaz->isRunning());
        test::ConfiguraSefazTeste(test::TestDatabase::instance().connection(), pasta, pki, *sefaz, kSchemas);
    }

    // Used as the explanation of failed expectations, since a window that refuses something says
    // why in a message.
    QString Mensagens() const { return hook->texts().join(u'|'); }

    // A new invoice in the window; its item editor adds `linhas` in turn and its dialogs are answered by
    // `resposta` (the NF-e dialog by Emite).
    std::unique_ptr<TFormNFVenda> Abre(int idCompraDevolvida = 0, bool parcial = false)
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        // Runs in place of the editor's modal loop, so the whole edit happens synchronously inside
        // the click on the new-item button. The fields are filled in the order product, quantity,
        // price, discount, CFOP and taxes, so that what is typed later is not replaced by what the
        // product brings.
        f->executaEditorItem = [this](TFormCadItem &e) {
            // Each editor opened takes the next line. `at` throws if more editors open than lines
            // were queued by Adiciona.
            const TLinhaEditor l = linhas.at(proxima++);
            // The editor has to be shown: in Qt a child of a hidden window never reports itself
            // visible, and the check of the product list below relies on isVisible.
            e.show();
            e.modoPesquisa = TModoPesquisa::ComecandoCom;
            e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(l.busca);
            e.EditProdutoKeyPress(Qt::Key_Return);
            // Enter on the list the search opened takes its row, as the user does.
            if (auto *lista = e.findChild<QWidget *>(QStringLiteral("DBGridProdutos"));
                lista && lista->isVisible())
                e.EscolheProdutoDaLista();
            e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(l.quantidade);
            // setText does not move the focus, so the handler for leaving the field is called by
            // hand; the same holds for the price, the discount and the CFOP.
            e.KvDBEditQuantidadeExit();
            if (!l.unitario.isEmpty()) {
                e.findChild<QLineEdit *>(QStringLiteral("KvDBEditUnitario"))->setText(l.unitario);
                e.KvDBEditUnitarioExit();
            }
            if (!l.desconto.isEmpty()) {
                e.findChild<QLineEdit *>(QStringLiteral("KvDBEditDesc"))->setText(l.desconto);
                e.KvDBEditDescExit();
            }
            if (!l.cfop.isEmpty()) {
                auto *cfops = e.findChild<QComboBox *>(QStringLiteral("dblCFOP"));
                cfops->setFocus();
                // The CFOP is matched on the item data. One that the list does not offer gives
                // index -1, which clears the selection instead of choosing another.
                cfops->setCurrentIndex(cfops->findData(l.cfop));
                e.dblCFOPExit();
            }
            if (!l.baseICMS.isEmpty() || !l.valorIPI.isEmpty()) {
                auto *manual = e.findChild<QCheckBox *>(QStringLiteral("chbxImpostoManual"));
                // click toggles the box, so it is used only when the box is still unchecked;
                // otherwise it would switch the manual taxes off.
                if (!manual->isChecked())
                    manual->click();
                for (const auto &[nome, valor] : {std::pair{"KvDBEditVLR_BC_ICMS_Manual", l.baseICMS},
                                                  std::pair{"KvDBEditVLR_ICMS_Manual", l.valorICMS},
                                                  std::pair{"KvDBEditVLR_IPI_Manual", l.valorIPI}}) {
                    auto *edit = e.findChild<QLineEdit *>(QString::fromLatin1(nome));
                    edit->setText(valor.isEmpty() ? QStringLiteral("0") : valor);
                    // QLineEdit emits editingFinished for the user's typing but not for setText,
                    // so the signal is raised here to make the editor take the value.
                    Q_EMIT edit->editingFinished();
                }
            }
            if (l.motivoDesoneracao > 0) {
                auto *abas = e.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
                auto *aba = e.findChild<QWidget *>(QStringLiteral("tsDesoneracao"));
                // The tab has to be visible for this line; otherwise a user could not reach the
                // reason, and the test fails even though the combo could still be set.
                EXPECT_TRUE(abas && aba && abas->isTabVisible(abas->indexOf(aba)));
                if (abas && aba)
                    abas->setCurrentWidget(aba);
                auto *motivos = e.findChild<QComboBox *>(QStringLiteral("dblID_MOTIVO_DESO"));
                motivos->setFocus();
                motivos->setCurrentIndex(motivos->findData(l.motivoDesoneracao));
            }
            e.BitBtnGravarClick();
            return e.result();
        };
        // With no `resposta` set, a dialog counts as cancelled, so an unexpected one does not hang
        // the test.
        f->executaDialogo = [this](QDialog &d) { return resposta ? resposta(d) : int(QDialog::Rejected); };
        LigaFaturamentoEGravacao(*f);
        // Which purchase is returned, and whether in part, has to be set before FormShow, where
        // the window starts its invoice. Zero means an ordinary invoice.
        f->ID_NFDevolucaoCompra = idCompraDevolvida;
        f->DevolucaoParcial = parcial;
        f->resize(1366, 728);
        f->show();
        EXPECT_TRUE(f->FormShow()) << Mensagens().toStdString();
        return f;
    }

    void Natureza(TFormNFVenda &f, const QString &cfop)
    {
        // Text, Enter and leaving the panel are three separate steps of the window, and each
        // handler is called as the user would trigger it. Cliente follows the same pattern.
        f.natureza->EditNatOperacao->setText(cfop);
        f.natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f.natureza->PanelNatOperacaoExit();
    }
    void Cliente(TFormNFVenda &f, const QString &busca)
    {
        f.destinatario->EditCliente->setText(busca);
        f.destinatario->EditClienteKeyPress(Qt::Key_Return);
        f.destinatario->PanelClienteExit();
    }
    void Adiciona(TFormNFVenda &f, std::vector<TLinhaEditor> novas)
    {
        // The queue has to be filled and `proxima` reset before the first click, because every
        // click opens an editor that takes its line at once.
        linhas = std::move(novas);
        proxima = 0;
        for (size_t i = 0; i < linhas.size(); ++i)
            f.produtos->BitBtnNovoClick();
    }
    void AVista(TFormNFVenda &f)
    {
        auto *faturamento =
            qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
        ASSERT_NE(faturamento, nullptr);
        faturamento->dblFormaPagtoSis->setCurrentIndex(
            faturamento->dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
        // Looked up only after the payment form has been chosen. If the instalment list has no "A
        // Vista", its first entry is taken.
        const int aVista = faturamento->dblParcelamento->findText(QStringLiteral("A Vista"));
        faturamento->dblParcelamento->setCurrentIndex(aVista >= 0 ? aVista : 0);
    }

    // "&Finalizar", then "Transmitir NFe" and OK on the NF-e dialog: the invoice's id, its access key and
    // the NF-e as the stand-in received it (empty when it was not authorised, the dialog's refusal then in
    // `recusa`).
    struct TEmitida
    {
        // Stays 0 or below when the window did not record the invoice; `chave` and `xml` are then
        // empty too.
        int id = 0;
        QString chave, xml;
    };
    TEmitida Emite(TFormNFVenda &f)
    {
        // The DANFE the dialog prints, kept as its PDF file.
        backoffice::sale_save::TAcoesNFVenda_NFe acoes;
        // The real action is taken before it is replaced, so the wrapper can call it without
        // calling itself. The wrapper ignores the flag it is given and always passes true, then
        // keeps the result in `danfe`.
        const auto danfeReal = backoffice::sale_save::AcoesNFVenda_NFe().danfe;
        acoes.danfe = [this, danfeReal](platform::db::Connection &c, int id, bool) {
            danfe = danfeReal(c, id, true);
            return danfe;
        };
        const auto anteriores = backoffice::sale_save::DefineAcoesNFVenda_NFe(acoes);
        danfe.clear();
        recusa.clear();
        bool dialogo = false;
        // BitBtnImprimirClick does not return while the modal dialog is open, so the dialog can be
        // driven only from inside its event loop. The timer looks every 20 ms for an active window
        // of the NF-e type and passes over other dialogs.
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto *d =
                qobject_cast<backoffice::sale_save::TFormNFVenda_NFe *>(QApplication::activeModalWidget());
            if (!d || dialogo)
                return;
            // Set before transmitting: events may be processed meanwhile, and a further tick of
            // the timer would otherwise drive the same dialog twice.
            dialogo = true;
            test::TransmiteNoDialogoNFe(*d, imprimir, &recusa);
        });
        espera.start();
        f.BitBtnImprimirClick();
        espera.stop();
        // Put back before the early returns below. The replaced action captures this fixture and
        // must not stay installed after it.
        backoffice::sale_save::RestauraAcoesNFVenda_NFe(anteriores);
        EXPECT_TRUE(dialogo) << Mensagens().toStdString();
        TEmitida r;
        r.id = f.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
        if (r.id <= 0)
            return r;
        // Only a row with status 100 counts, so a refused or pending NF-e leaves the key empty
        // although the invoice has its id.
        r.chave = Valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1 and STATUS = '100'")
                            .arg(r.id))
                      .toString()
                      .trimmed();
        if (r.chave.isEmpty())
            return r;
        if (sefaz) {
            r.xml = QString::fromUtf8(sefaz->receivedNFe(r.chave));
            return r;
        }
        // The authorised document as the store keeps it in its data folder.
        QDirIterator arquivos(pasta, {r.chave + QStringLiteral("-nfe.xml")}, QDir::Files,
                              QDirIterator::Subdirectories);
        // When no file carries the key, `xml` stays empty while `chave` is filled, which tells a
        // missing file from a refusal.
        if (arquivos.hasNext()) {
            QFile arquivo(arquivos.next());
            if (arquivo.open(QIODevice::ReadOnly))
                r.xml = QString::fromUtf8(arquivo.readAll());
        }
        return r;
    }

    // A plain sale to customer 1 (two coffees), authorised.
    TEmitida VendaAutorizada()
    {
        // The window closes when this method returns; what remains is the recorded sale, whose id
        // can then be given to Complementa.
        auto f = Abre();
        Natureza(*f, QStringLiteral("5102"));
        Cliente(*f, QStringLiteral("maria da"));
        Adiciona(*f, {{QStringLiteral("caf"), QStringLiteral("2")}});
        AVista(*f);
        return Emite(*f);
    }

    // A new invoice to customer 1 under nature 5102 whose "Complemento" found the sale `idVenda` by its
    // number and took it with the purpose `finalidade` (the picker's index: 0 complementary, 1 adjustment)
    // and the information for the tax authority `infoFisco`.
    std::unique_ptr<TFormNFVenda> Complementa(int idVenda, int finalidade, const QString &infoFisco)
    {
        // The picker searches by invoice number, while the tests hold the id, so the number is
        // read from the database first.
        const QString numero =
            Valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(idVenda))
                .toString();
        auto f = Abre();
        Natureza(*f, QStringLiteral("5102"));
        Cliente(*f, QStringLiteral("maria da"));
        resposta = [&](QDialog &d) {
            // The cast is unchecked, so while this answer is set the window may open no other
            // dialog than the picker of the original invoice.
            auto &p = static_cast<TFormNFVenda_Pesquisa_Origem &>(d);
            p.maskPesquisa->setText(numero);
            // Enter runs the search; the purpose and the text are filled only once the sale has
            // been found.
            p.maskPesquisaKeyPress(Qt::Key_Return);
            p.cbxFinalidade->setCurrentIndex(finalidade);
            p.redtINF_ADIC->setPlainText(infoFisco);
            p.btnGravarClick();
            return d.result();
        };
        f->referencias->btnComplemento->click();
        // The answer refers to this method's locals and arguments, so it has to be cleared before
        // returning. Later dialogs are then cancelled unless the test sets an answer of its own.
        resposta = nullptr;
        EXPECT_EQ(f->referencias->btnComplemento->text(), QStringLiteral("Comp. NF: ") + numero);
        return f;
    }

    static QString Elemento(const QString &xml, const QString &nome)
    {
        // Gives the first such element with its tags, or an empty string when it is missing or
        // unclosed. The opening tag must have no attributes. For "vST" in
        // "<a><vST>1.36</vST></a>", i is 3 and j is 12, so 12 - 3 + 3 + 3 = 15 characters are
        // taken: "<vST>1.36</vST>". The final 3 stands for the "</" and ">" of the closing tag.
        const int i = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char('>'));
        const int j = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
        return i < 0 || j < 0 ? QString() : xml.mid(i, j - i + nome.size() + 3);
    }

    test::TestPki pki;
    // Declared after `pki`, from which it is built, so it is destroyed first. Null when a derived
    // fixture uses another authority.
    std::unique_ptr<test::SefazStandIn> sefaz;
    QString pasta;
    platform::Sleeper anteriorSono;
    int compra = 0; // the purchase returned to its supplier
    std::shared_ptr<test::RecordingMessageHook> hook;
    // Read each time the window opens a dialog, so a test can change it between steps.
    std::function<int(QDialog &)> resposta;
    // The queue shared by Adiciona, which fills it, and the editor callback in Abre, which
    // advances `proxima` through it.
    std::vector<TLinhaEditor> linhas;
    size_t proxima = 0;
    // Read when the NF-e dialog appears, so it has to be set before Emite is called.
    bool imprimir = false; // "Imprimir DANFE" on the NF-e dialog
    // Like `recusa`, cleared at the start of each Emite, so it tells only about the latest
    // emission.
    QString danfe;         // the PDF it printed
    QString recusa;        // the refusal it showed
};

} // namespace tavil::test::finalidades
