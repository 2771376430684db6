// Sale invoices of other kinds typed in the window and authorised by the tax-authority stand-in: the store's
// products, natures and customers for them, and the run of a table of such documents.
#pragma once

#include <functional>

#include "backoffice/documents/sale/ui/finalidades_fixture.h"
#include "backoffice/documents/sale/ui/secao_totais_nfvenda.h"
#include "backoffice/registrations/tax/taxa_uf.h"

namespace tavil::test::finalidades {

struct Documento
{
    const char *nome;
    int receber; // the receivables its save creates
    std::function<void(TFormNFVenda &)> prepara;
    QStringList trechos; // what the authorised NF-e carries
    // what the store sets before the window opens (its regime, its settings), when anything
    std::function<void()> antes = {};
    // what else the authorised NF-e must show, when anything
    std::function<void(const QString &xml)> confere = {};
};

class DocumentosNFe : public FinalidadesNFe
{
protected:
    void SetUp() override
    {
        FinalidadesNFe::SetUp();
        if (HasFatalFailure())
            return;
        auto &c = test::TestDatabase::instance().connection();
        // An exempt product (CST 40) and one whose ST was withheld before (CST 60, sold under 5405).
        test::items::InsereProduto(
            {603, 603, QStringLiteral("LEITE UHT 1L"), QStringLiteral("7891000100134"), 6, 50});
        test::items::InsereProduto({604, 604, QStringLiteral("REFRIGERANTE 2L"),
                                    QStringLiteral("7891000100141"), 8, 50, QStringLiteral("UN"),
                                    QStringLiteral("5405")});
        Executa(c, QStringLiteral("update TB_EST_PRODUTO set CST = '040' where ID_IDENTIFICADOR = 603"));
        Executa(c, QStringLiteral("update TB_EST_PRODUTO set CST = '060' where ID_IDENTIFICADOR = 604"));
        // A product the store makes, taxed by IPI at 10 %.
        test::items::InsereProduto({605, 605, QStringLiteral("VASO DE CERAMICA"),
                                    QStringLiteral("7891000100158"), 40, 50, QStringLiteral("UN"),
                                    QStringLiteral("5101")});
        Executa(c, QStringLiteral(
                       "update TB_EST_PRODUTO set CST_IPI = '50', IPI = 10 where ID_IDENTIFICADOR = 605"));
        for (const char *sql :
             {"update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5910', 'BONIFICACAO', "
              "'S') "
              "matching (CFOP)",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5915', 'REMESSA "
              "CONSERTO', "
              "'S') matching (CFOP)",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6915', 'REMESSA CONSERTO "
              "FORA', 'S') matching (CFOP)",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5152', 'TRANSFERENCIA', "
              "'S') "
              "matching (CFOP)",
              "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
              "values (7, 'TRANSFERENCIA ENTRE FILIAIS', '5152', 'A', 'N')",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5101', 'VENDA PRODUCAO', "
              "'S') "
              "matching (CFOP)",
              "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6101', 'VENDA PRODUCAO "
              "FORA', "
              "'S') matching (CFOP)",
              "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR, CALCULA_IPI) "
              "values (8, 'VENDA DE PRODUCAO', '5101', 'A', 'F', 'S')",
              // the store's branch in the same town, and a carrier
              "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO, ID_CIDADE) values "
              "(90, 'TRANSPORTES RAPIDOS', '12.345.678/0001-95', 'A', 34, 3550308)",
              "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
              "values (5, 'REMESSA EM BONIFICACAO', '5910', 'A', 'N')",
              "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
              "values (6, 'REMESSA PARA CONSERTO', '5915', 'A', 'N')"})
            Executa(c, QString::fromUtf8(sql));
        test::nfvenda::Cliente(7, QStringLiteral("LOJA DE TESTE FILIAL"), 3550308,
                               QStringLiteral("11.222.333/0002-62"));
        DadosDaLojaParaNFe(QStringLiteral("1, 2, 7"));
        Executa(c, QStringLiteral("update TB_CLI_PJ set INSC_ESTAD = '110042490114' where ID_CLIENTE = 7"));
    }

    // Besides what the fixture clears: the receivables and daily movements the sales' saves wrote, the rows
    // the customer registration adds beside a customer it saves, the ST rate an earlier installation's
    // database brings, which a case gives the store's state, and the settings cases set (the ST of the last
    // purchase, the intermediary's data, the regime).
    void TearDown() override
    {
        QStringList tabelas;
        for (const char *t : {"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_MOVDIARIO",
                              "TB_NFVENDA_FMAPAGTO_NFCE", "TB_NFV_CTAREC", "TB_CONTA_RECEBER",
                              "TB_TAXAST_SIS", "TB_CLI_PF_ADICIONAIS", "TB_CLI_ADICIONAL"})
            tabelas << QString::fromLatin1(t);
        test::TestDatabase::instance().emptyTables(tabelas);
        Parametro(QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT"), QString());
        Parametro(QStringLiteral("NFE_DADOS_INTERMEDIADOR"), QString());
        Parametro(QStringLiteral("EMITENTE_CRT"), QString());
        FinalidadesNFe::TearDown();
        if (aoFim)
            aoFim();
    }

    // What a case takes away after the fixture has cleared its documents, customers and natures (rows that
    // could not go while those referred to them).
    std::function<void()> aoFim;

    // Called before a case registers them: the CFOPs and rate classes among `cfops` and `taxas` that the
    // store does not have yet are taken away once the fixture has cleared the invoices, customers and natures
    // (nature 1 with its rate class among them): the products that use the rate classes, the new rate
    // classes by their registration's deletion, the new CFOPs, then what `alemDisso` gives back.
    void DesfazNoFimOsCadastrosNovos(std::initializer_list<const char *> cfops,
                                     std::initializer_list<const char *> taxas,
                                     std::function<void()> alemDisso = {})
    {
        auto &c = test::TestDatabase::instance().connection();
        QStringList cfopsNovos;
        for (const char *cfop : cfops)
            if (Valor(QStringLiteral("select count(*) from TB_CFOP_SIS where CFOP = '%1'")
                          .arg(QLatin1String(cfop)))
                    .toInt() == 0)
                cfopsNovos << QString::fromLatin1(cfop);
        QStringList taxasNovas;
        for (const char *taxa : taxas)
            if (!backoffice::CarregaTaxa(c, QString::fromLatin1(taxa)))
                taxasNovas << QString::fromLatin1(taxa);
        aoFim = [cfopsNovos, taxasNovas, alemDisso] {
            auto &c = test::TestDatabase::instance().connection();
            test::items::LimpaTabelas();
            for (const QString &taxa : taxasNovas)
                EXPECT_TRUE(backoffice::ExcluiTaxa(c, taxa)) << taxa.toStdString();
            for (const QString &cfop : cfopsNovos)
                Executa(c, QStringLiteral("delete from TB_CFOP_SIS where CFOP = ?"), {cfop});
            if (alemDisso)
                alemDisso();
        };
    }

    // The billing's payment form and plan chosen by their texts.
    void Pagamento(TFormNFVenda &f, const QString &forma, const QString &plano)
    {
        auto *faturamento =
            qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
        ASSERT_NE(faturamento, nullptr);
        const int i = faturamento->dblFormaPagtoSis->findText(forma);
        ASSERT_GE(i, 0) << forma.toStdString();
        faturamento->dblFormaPagtoSis->setCurrentIndex(i);
        const int j = faturamento->dblParcelamento->findText(plano);
        ASSERT_GE(j, 0) << plano.toStdString();
        faturamento->dblParcelamento->setCurrentIndex(j);
    }

    // A rate code of the store recorded by its registration: the ICMS base's share and the rate of each
    // state named, the ST base whole.
    static void GravaTaxa(const char *codigo, const char *base,
                          std::initializer_list<std::pair<const char *, int>> aliquotas)
    {
        backoffice::TaxaUF taxa = backoffice::NovaTaxa();
        taxa.idCti = QString::fromLatin1(codigo);
        taxa.descricao = QStringLiteral("TRIBUTADO ") + taxa.idCti;
        platform::Currency b, b100(100);
        platform::Currency::tryParse(QString::fromLatin1(base), &b);
        taxa.baseIcms = b;
        taxa.baseIcmsFe = b;
        taxa.baseIcmsSt = b100;
        for (const auto &[uf, aliquota] : aliquotas)
            taxa.aliquota.insert(QString::fromLatin1(uf), platform::Currency(aliquota));
        backoffice::GravaTaxa(test::TestDatabase::instance().connection(), taxa, false);
    }

    // The coffee (product 600) taxed for a consumer of Minas Gerais: the rate classes T18 (MG 12 %) and P18
    // (MG 18 %, its sharing's), nature 1 charging at T18.
    static void CafeTributadoParaMinas()
    {
        auto &c = test::TestDatabase::instance().connection();
        GravaTaxa("T18", "100", {{"SP", 18}, {"MG", 12}});
        GravaTaxa("P18", "100", {{"SP", 18}, {"MG", 18}});
        Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ID_CTI = 'T18' where ID_NATOPE = 1"));
        Executa(c, QStringLiteral(
                       "update TB_ESTOQUE set ID_CTI = 'T18', ID_CTI_PART = 'P18' where ID_ESTOQUE = 600"));
    }

    // An amount typed in the totals section and the editor left.
    static void Digita(TFormNFVenda &f, QLineEdit *editor, const QString &valor)
    {
        editor->setFocus();
        editor->setText(valor);
        if (editor == f.totais->KvDBEditDesconto) {
            f.totais->KvDBEditDescontoExit();
            return;
        }
        f.totais->KvDBEditValorExit(editor);
    }

    // Each document typed in a new window, saved, sent and authorised: what its NF-e carries and the
    // receivables its save made (none: no billing group either).
    void EmiteCadaUm(const std::vector<Documento> &documentos)
    {
        for (const Documento &d : documentos) {
            SCOPED_TRACE(d.nome);
            hook->clear();
            if (d.antes)
                d.antes();
            auto f = Abre();
            d.prepara(*f);
            const int receber = Valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")).toInt();
            const TEmitida n = Emite(*f);
            ASSERT_FALSE(n.xml.isEmpty()) << Mensagens().toStdString() << "\n" << recusa.toStdString();
            for (const QString &t : d.trechos)
                EXPECT_TRUE(n.xml.contains(t)) << t.toStdString() << "\n" << n.xml.toStdString();
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")).toInt() - receber,
                      d.receber);
            if (d.receber == 0) {
                EXPECT_FALSE(n.xml.contains(QStringLiteral("<cobr>")))
                    << Elemento(n.xml, QStringLiteral("cobr")).toStdString();
            }
            if (d.confere)
                d.confere(n.xml);
        }
    }
};

} // namespace tavil::test::finalidades
