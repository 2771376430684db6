// A customer's partial return of an authorised sale with ST and IPI (and of a store on the Simples), end to
// end through the windows: the sale saved and sent from the sale window, the purchase window's return picker
// taking part of its lines, the purchase's own save numbering the store's entry document, and that entry NF-e
// built by the issuing the NF-e list runs and authorised by the stand-in, each line with the sale line's CST,
// ICMS, ST, IPI and the product's origin, scaled to the quantity returned.
#include <QKeyEvent>

#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"
#include "backoffice/documents/purchase/ui/form_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_numero_nfcompra.h"
#include "backoffice/documents/sale/ui/finalidades_fixture.h"
#include "fiscal/issuing/gera_nfe.h"
#include "platform/ui/db_edit.h"

using namespace tavil::test::finalidades;

namespace {

using tavil::backoffice::purchase_form::TFormNFCompra;
using tavil::backoffice::purchase_returns::TFormNFCompra_Pesquisa_Devolucao;

void Escreve(QLineEdit *e, const QString &texto);

class DevolucaoDeCliente : public FinalidadesNFe
{
protected:
    void SetUp() override
    {
        FinalidadesNFe::SetUp();
        auto &c = test::TestDatabase::instance().connection();
        // The coffee, imported (origin 2), with ST (CST 10, margin 40 %) and 10 % IPI; the customer's
        // return nature (2202, from Minas Gerais) and the sale series of the store's entry documents.
        for (const char *sql :
             {"insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ICMS_ST, UF_SP, "
              "UF_MG) "
              "values ('T18', 'TRIBUTADO', 100, 100, 100, 18, 12)",
              "update TB_EST_PRODUTO set CST = '210', MVA = 40, IPI = 10, CST_IPI = '50' "
              "where ID_IDENTIFICADOR = 600",
              "update TB_ESTOQUE set ID_CTI = 'T18' where ID_ESTOQUE in (600, 601)",
              "update TB_NAT_OPERACAO set ID_CTI = 'T18', CALCULA_IPI = 'S' where ID_NATOPE = 1",
              "update TB_FORNECEDOR set INSC_ESTAD = '0623079040081', END_TIPO = 'RUA', END_LOGRAD = 'DAS "
              "FLORES', "
              "END_NUMERO = '12', END_BAIRRO = 'JARDIM', END_CEP = '01234-000' where ID_FORNEC = 9",
              "update or insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('MG', 18) matching (SIGLA)",
              "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
              "values (8, 'DEVOLUCAO DE VENDA', '2202', 'A', 'N')",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('2202', 'DEVOLUCAO DE "
              "VENDA', 'S') matching (CFOP)"})
            Executa(c, QString::fromUtf8(sql));
        Parametro(QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER"), QStringLiteral("8"));
        Parametro(QStringLiteral("DEVOL_AUTO_VENDA_SERIE"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        Parametro(QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER"), QString());
        Parametro(QStringLiteral("DEVOL_AUTO_VENDA_SERIE"), QString());
        Parametro(QStringLiteral("EMITENTE_CRT"), QString());
        Executa(test::TestDatabase::instance().connection(),
                QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 8"));
        FinalidadesNFe::TearDown();
        auto &c = test::TestDatabase::instance().connection();
        Executa(c, QStringLiteral("update TB_ESTOQUE set ID_CTI = null where ID_CTI = 'T18'"));
        Executa(c, QStringLiteral("delete from TB_TAXA_UF where ID_CTI = 'T18'"));
    }

    // The purchase window on the return of sale `idVenda` ("Devolução" with the picker on it), the quantities
    // returned typed line by line, saved by "Finalizar" as the store's own entry document (number 0 takes
    // the sale series' next number).
    void Devolve(int idVenda, const QStringList &quantidades)
    {
        hook->clear();
        auto f = std::make_unique<TFormNFCompra>(test::TestDatabase::instance().connection());
        f->ID_NFDevolucaoVenda = idVenda;
        f->DevolucaoParcial = true;
        bool abriu = false;
        f->executaDialogo = [&](QDialog &d) {
            if (auto *p = qobject_cast<TFormNFCompra_Pesquisa_Devolucao *>(&d)) {
                abriu = true;
                p->show();
                QApplication::processEvents();
                p->btnSelecionar->click();
                p->chbxDevolucaoTotal->setChecked(false);
                for (int i = 0; i < quantidades.size(); ++i)
                    p->grdItens->item(i, 4)->setText(quantidades[i]);
                p->btngravar->click();
                return p->result();
            }
            return int(QDialog::Accepted);
        };
        // the opening of a partial return opens the picker itself
        ASSERT_TRUE(f->FormShow()) << Mensagens().toStdString();
        ASSERT_TRUE(abriu);
        f->resize(1366, 728);
        f->show();
        QApplication::processEvents();
        ASSERT_GT(f->dados.cdsNFC_Item.recordCount(), 0) << Mensagens().toStdString();
        Escreve(f->numero->C4DBEditNF_NUMERO, QStringLiteral("0"));
        f->bconfirmou_emitir_nfvenda = true;
        ASSERT_TRUE(f->BitBtnImprimir->isEnabled());
        // The entry NF-e's dialog opens after the save, titled with the number the series gave; the clerk
        // leaves it with "Cancelar" and issues the document later from the NF-e list.
        QString titulo;
        int idDialogo = 0;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto *d =
                qobject_cast<backoffice::sale_save::TFormNFVenda_NFe *>(QApplication::activeModalWidget());
            if (!d || !titulo.isEmpty())
                return;
            titulo = d->lblNFNumero->text();
            idDialogo = d->iID_NFVenda;
            d->btnCancelar->click();
        });
        espera.start();
        f->BitBtnImprimir->click();
        espera.stop();
        QApplication::processEvents();
        ASSERT_EQ(f->result(), QDialog::Accepted) << Mensagens().toStdString();
        const QVariant entrada = Valor(QStringLiteral("select ID_NFVENDA from V_NFE where TIPO = '0'"));
        EXPECT_EQ(idDialogo, entrada.toInt());
        EXPECT_EQ(titulo, QStringLiteral("Nota fiscal de entrada Nº : ") +
                              Valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1")
                                        .arg(entrada.toInt()))
                                  .toString());
        EXPECT_FALSE(Mensagens().contains(QStringLiteral("Dados gravados com sucesso.")));
    }

    // The entry NF-e waiting in the NF-e list, issued as the list issues it: its id and the document the
    // stand-in authorised.
    void EmiteEntrada(int &entrada, QString &xml)
    {
        auto &c = test::TestDatabase::instance().connection();
        entrada = Valor(QStringLiteral("select ID_NFVENDA from V_NFE where TIPO = '0'")).toInt();
        ASSERT_GT(entrada, 0) << Mensagens().toStdString();
        hook->clear();
        fiscal::GeraTransmiteNFe(c, entrada, fiscal::TfscModeloDF::moNFe, false);
        const QString chave =
            Valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1 and STATUS = '100'")
                      .arg(entrada))
                .toString()
                .trimmed();
        ASSERT_FALSE(chave.isEmpty()) << Mensagens().toStdString();
        xml = QString::fromUtf8(sefaz->receivedNFe(chave));
    }
};

// Types the text into the edit as the user does (its key filters and the dataset binding see it).
void Escreve(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    const auto tecla = [e](int codigo, const QString &t) {
        QKeyEvent k(QEvent::KeyPress, codigo, Qt::NoModifier, t);
        QApplication::sendEvent(e, &k);
    };
    tecla(Qt::Key_Backspace, QStringLiteral("\b"));
    for (const QChar ch : texto)
        tecla(0, QString(ch));
}

// The text of the document's line `n`.
QString Det(const QString &xml, int n)
{
    const int i = xml.indexOf(QStringLiteral("<det nItem=\"%1\">").arg(n));
    const int j = xml.indexOf(QStringLiteral("</det>"), i);
    return i < 0 || j < 0 ? QString() : xml.mid(i, j - i);
}

} // namespace

TEST_F(DevolucaoDeCliente, DevolucaoParcialDeVendaComSTEIPIAutorizada)
{
    // 4 coffees and 2 sugars sold to customer 2 in Minas Gerais, authorised.
    auto v = Abre();
    Natureza(*v, QStringLiteral("5102"));
    Cliente(*v, QStringLiteral("comercio mineiro"));
    Adiciona(*v,
             {{QStringLiteral("caf"), QStringLiteral("4")}, {QStringLiteral("acu"), QStringLiteral("2")}});
    AVista(*v);
    const TEmitida venda = Emite(*v);
    ASSERT_FALSE(venda.xml.isEmpty()) << Mensagens().toStdString();
    // the sale's coffee: CST 10 of origin 2, ICMS 12 % of 40,00, ST on (40,00 + IPI 4,00) x 1,4, IPI 10 %
    const QString vendido = Det(venda.xml, 1);
    ASSERT_TRUE(
        vendido.contains(QStringLiteral("<ICMS10><orig>2</orig><CST>10</CST><modBC>0</modBC><vBC>40.00</vBC>"
                                        "<pICMS>12.0000</pICMS><vICMS>4.80</vICMS><modBCST>4</modBCST>"
                                        "<pMVAST>40.0000</pMVAST><vBCST>61.60</vBCST><pICMSST>18.0000"
                                        "</pICMSST><vICMSST>6.29</vICMSST></ICMS10>")))
        << vendido.toStdString();
    ASSERT_TRUE(vendido.contains(QStringLiteral("<pIPI>10.0000</pIPI><vIPI>4.00</vIPI>")))
        << vendido.toStdString();
    v.reset();

    // The purchase window on the sale's return: the picker takes 1 of the 4 coffees and none of the sugar.
    Devolve(venda.id, {QStringLiteral("1"), QStringLiteral("0")});
    ASSERT_FALSE(HasFatalFailure());
    int entrada = 0;
    QString xml;
    EmiteEntrada(entrada, xml);
    ASSERT_FALSE(HasFatalFailure());
    const QString ide = Elemento(xml, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("<tpNF>0</tpNF>"))) << ide.toStdString();
    EXPECT_TRUE(ide.contains(QStringLiteral("<finNFe>4</finNFe>"))) << ide.toStdString();
    EXPECT_TRUE(ide.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(venda.chave)))
        << ide.toStdString();
    EXPECT_EQ(ide.count(QStringLiteral("<NFref>")), 1);
    EXPECT_EQ(xml.count(QStringLiteral("<det nItem=")), 1);
    const QString det = Det(xml, 1);
    EXPECT_TRUE(det.contains(QStringLiteral("<cProd>600</cProd>"))) << det.toStdString();
    EXPECT_TRUE(det.contains(QStringLiteral("<CFOP>2202</CFOP>"))) << det.toStdString();
    EXPECT_TRUE(
        det.contains(QStringLiteral("<qCom>1.0000</qCom><vUnCom>10.0000000000</vUnCom><vProd>10.00</vProd>")))
        << det.toStdString();
    // a quarter of the sale line's ICMS, ST and IPI, with its CST, rates and origin; an entry's IPI is CST 49
    EXPECT_TRUE(
        det.contains(QStringLiteral("<ICMS10><orig>2</orig><CST>10</CST><modBC>0</modBC><vBC>10.00</vBC>"
                                    "<pICMS>12.0000</pICMS><vICMS>1.20</vICMS><modBCST>4</modBCST>"
                                    "<pMVAST>40.0000</pMVAST><vBCST>15.40</vBCST><pICMSST>18.0000</pICMSST>"
                                    "<vICMSST>1.57</vICMSST></ICMS10>")))
        << det.toStdString();
    EXPECT_TRUE(det.contains(QStringLiteral("<IPITrib><CST>49</CST><vBC>10.00</vBC><pIPI>10.0000</pIPI>"
                                            "<vIPI>1.00</vIPI></IPITrib>")))
        << det.toStdString();
    const QString totais = Elemento(xml, QStringLiteral("ICMSTot"));
    EXPECT_TRUE(totais.contains(QStringLiteral("<vBCST>15.40</vBCST><vST>1.57</vST>")))
        << totais.toStdString();
    EXPECT_TRUE(totais.contains(QStringLiteral("<vIPI>1.00</vIPI>"))) << totais.toStdString();
    EXPECT_TRUE(totais.contains(QStringLiteral("<vNF>12.57</vNF>"))) << totais.toStdString();
    // the store's books: the purchase's total is the entry NF-e's
    EXPECT_EQ(Valor(QStringLiteral("select cast(C.TOT_NF as numeric(18,2)) from V_NFC C join V_NFE E on "
                                   "E.ID_NFCOMPRA = C.ID_NFCOMPRA where E.ID_NFVENDA = %1")
                        .arg(entrada))
                  .toString(),
              QStringLiteral("12.57"));
}

// A store on the Simples: the sugar sold under CSOSN 102, two of three returned, the entry NF-e with the
// sale line's CSOSN and origin.
TEST_F(DevolucaoDeCliente, DevolucaoParcialDeProdutoDoSimplesAutorizada)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = 'S' where ID_EMITENTE = 1"));
    Parametro(QStringLiteral("EMITENTE_CRT"), QStringLiteral("1"));
    Executa(c, QStringLiteral("update TB_EST_PRODUTO set CSOSN = '102' where ID_IDENTIFICADOR = 601"));
    auto v = Abre();
    Natureza(*v, QStringLiteral("5102"));
    Cliente(*v, QStringLiteral("comercio mineiro"));
    Adiciona(*v, {{QStringLiteral("acu"), QStringLiteral("3")}});
    AVista(*v);
    const TEmitida venda = Emite(*v);
    ASSERT_FALSE(venda.xml.isEmpty()) << Mensagens().toStdString();
    const QString simples =
        QStringLiteral("<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>");
    ASSERT_TRUE(Det(venda.xml, 1).contains(simples)) << Det(venda.xml, 1).toStdString();
    v.reset();
    Devolve(venda.id, {QStringLiteral("2")});
    ASSERT_FALSE(HasFatalFailure());
    int entrada = 0;
    QString xml;
    EmiteEntrada(entrada, xml);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(xml.contains(QStringLiteral("<CRT>1</CRT>")));
    EXPECT_TRUE(Elemento(xml, QStringLiteral("ide"))
                    .contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(venda.chave)));
    const QString det = Det(xml, 1);
    EXPECT_TRUE(
        det.contains(QStringLiteral("<qCom>2.0000</qCom><vUnCom>5.0000000000</vUnCom><vProd>10.00</vProd>")))
        << det.toStdString();
    EXPECT_TRUE(det.contains(simples)) << det.toStdString();
    EXPECT_TRUE(Elemento(xml, QStringLiteral("ICMSTot")).contains(QStringLiteral("<vNF>10.00</vNF>")));
}
