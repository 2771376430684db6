/*
 * Exercises the search for a purchase's operation nature and what follows from the choice: the
 * payment restriction, the CFOP of the note and of its items, and the nature's text in the notes.
 * The searches and the stock comparison read two tables that are refilled for each test. The other
 * rules work on values passed in and return their result, so the tests chain calls by handing one
 * result to the next. In a CFOP the first digit carries the origin, 1 for the same state, 2 for
 * another state and 3 for abroad, and most cases turn on that digit.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/rules/natureza_nfcompra.h"
#include "compra_form_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;

namespace {

// Entry natures 1102 "COMPRA PARA COMERCIALIZACAO" (GFR "F"), 2102 "COMPRA DE OUTRO ESTADO", 1910
// "BONIFICACAO RECEBIDA" (GFR "N"), 3102 "COMPRA DO EXTERIOR", 1556 "COMPRA PARA USO E CONSUMO", an
// inactive 1101, and the exit nature 5102; CFOPs 1102/2102 move stock, 1556 does not.
class NaturezaNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NAT_OPERACAO"), QStringLiteral("TB_CFOP_SIS")});
        // Inserts one nature, active unless told otherwise. The description is read as UTF-8
        // because one of them has accents; the codes are plain Latin-1.
        const auto natureza = [](int id, const char *descricao, const char *cfop, const char *gfr,
                                 const char *status = "A") {
            Executa(Conexao(),
                    QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, GFR, STATUS, "
                                   "OBSERVACAO) values (?, ?, ?, ?, ?, ?)"),
                    {id, QString::fromUtf8(descricao), QString::fromLatin1(cfop), QString::fromLatin1(gfr),
                     QString::fromLatin1(status), QStringLiteral("Texto da natureza %1").arg(id)});
        };
        natureza(1, "COMPRA PARA COMERCIALIZACAO", "1102", "F");
        natureza(2, "COMPRA DE OUTRO ESTADO", "2102", "F");
        natureza(3, "BONIFICAÇÃO RECEBIDA", "1910", "N");
        natureza(4, "COMPRA DO EXTERIOR", "3102", "F");
        natureza(5, "COMPRA PARA USO E CONSUMO", "1556", "F");
        natureza(6, "COMPRA ANTIGA", "1101", "F", "I");
        natureza(7, "VENDA DE MERCADORIA", "5102", "F");
        // EST_BX tells whether a CFOP moves stock. 2556 has no nature of its own and is here only
        // for the change between two CFOPs that both leave stock alone.
        for (const auto &[cfop, bx] : {std::pair{"1102", "S"}, {"2102", "S"}, {"1556", "N"}, {"2556", "N"}})
            Executa(Conexao(), QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX) values (?, ?)"),
                    {QString::fromLatin1(cfop), QString::fromLatin1(bx)});
    }
    // Reduces a search to its descriptions, kept in the order returned, so the expected lists also
    // check the sorting by description.
    static QStringList Descricoes(const QString &texto, std::optional<TModoPesquisa> modo)
    {
        QStringList r;
        for (const auto &n : PesquisaNaturezasCompra(Conexao(), texto, modo))
            r << n.descricao;
        return r;
    }
};

TEST_F(NaturezaNFCompra, PesquisaPorCFOPOuPorDescricaoNoModoMarcado)
{
    // Four digits search by CFOP; other text searches the description in the given mode. "compra"
    // therefore finds four rows when it must start the description and none when it must be the
    // whole field.
    const struct
    {
        const char *texto;
        std::optional<TModoPesquisa> modo;
        QStringList esperado;
    } casos[] = {
        {"1102", TModoPesquisa::ComecandoCom, {QStringLiteral("COMPRA PARA COMERCIALIZACAO")}},
        // five digits, or digits with a letter: the description in the checked mode (nothing starts so)
        {"11020", TModoPesquisa::ComecandoCom, {}},
        {"1102a", TModoPesquisa::Contendo, {}},
        {"compra", TModoPesquisa::ComecandoCom,
         {QStringLiteral("COMPRA DE OUTRO ESTADO"), QStringLiteral("COMPRA DO EXTERIOR"),
          QStringLiteral("COMPRA PARA COMERCIALIZACAO"), QStringLiteral("COMPRA PARA USO E CONSUMO")}},
        // without regard to case or accents
        {"bonificacao", TModoPesquisa::ComecandoCom, {QStringLiteral("BONIFICAÇÃO RECEBIDA")}},
        {"uso e", TModoPesquisa::Contendo, {QStringLiteral("COMPRA PARA USO E CONSUMO")}},
        {"compra do exterior", TModoPesquisa::CampoInteiro, {QStringLiteral("COMPRA DO EXTERIOR")}},
        {"compra", TModoPesquisa::CampoInteiro, {}},
        // the exit nature and the inactive one are never offered
        {"5102", TModoPesquisa::ComecandoCom, {}},
        {"1101", TModoPesquisa::ComecandoCom, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Descricoes(QString::fromUtf8(c.texto), c.modo), c.esperado) << c.texto;
    // An empty text lists everything on offer: the seven natures less the inactive 1101 and the
    // exit 5102.
    EXPECT_EQ(Descricoes(QString(), TModoPesquisa::ComecandoCom).size(), 5);
    // a typed quote is a value, never SQL
    EXPECT_TRUE(Descricoes(QStringLiteral("' or 1=1 --"), TModoPesquisa::Contendo).isEmpty());
    // The typed text must not appear in the statement itself, which shows that it travels
    // separately as a value.
    const auto p = MontaPesquisaNaturezaCompra(QStringLiteral("1102"), TModoPesquisa::ComecandoCom);
    EXPECT_FALSE(p.sql.contains(QLatin1String("1102")));
}

TEST_F(NaturezaNFCompra, EnterTomaALinhaExataEOTextoDeixadoAcha)
{
    // Sorted by description, the rows are 0 "COMPRA DE OUTRO ESTADO", 1 "COMPRA DO EXTERIOR", then
    // the two starting with "COMPRA PARA". The indexes below refer to this order.
    const auto lista = PesquisaNaturezasCompra(Conexao(), QStringLiteral("compra"), TModoPesquisa::ComecandoCom);
    ASSERT_EQ(lista.size(), 4);
    // Only the complete description or the CFOP counts as an exact match; the beginning that found
    // the row is not enough.
    EXPECT_FALSE(NaturezaCorresponde(QStringLiteral("compra"), lista.first()));
    EXPECT_TRUE(NaturezaCorresponde(QStringLiteral("COMPRA DE OUTRO ESTADO"), lista.first()));
    EXPECT_TRUE(NaturezaCorresponde(QStringLiteral("2102"), lista.first()));
    // Row 0 is current but does not start with "compra do", so the search goes on to row 1, CFOP
    // 3102.
    EXPECT_EQ(NaturezaDoTexto(lista, 0, QStringLiteral("compra do"))->cfop, QStringLiteral("3102"));
    EXPECT_EQ(NaturezaDoTexto(lista, 1, QStringLiteral("COMPRA DO EXTERIOR"))->id, 4);
    // Text that fits no row, or only blanks, gives an empty result instead of falling back to the
    // current row.
    EXPECT_FALSE(NaturezaDoTexto(lista, 0, QStringLiteral("VENDA")));
    EXPECT_FALSE(NaturezaDoTexto(lista, 0, QStringLiteral("  ")));
    EXPECT_EQ(NaturezaCompraPorDescricao(Conexao(), QStringLiteral("COMPRA DO EXTERIOR"))->id, 4);
    // This lookup wants the whole description, unlike the list search, where a beginning can be
    // enough.
    EXPECT_FALSE(NaturezaCompraPorDescricao(Conexao(), QStringLiteral("COMPRA DO")));
}

TEST_F(NaturezaNFCompra, GFRQueNaoEFFixaPagamento)
{
    EXPECT_FALSE(NaturezaFixaPagamento(QStringLiteral("F")));
    EXPECT_TRUE(NaturezaFixaPagamento(QStringLiteral("N")));
    // A missing GFR behaves like any value other than "F" and also fixes the payment.
    EXPECT_TRUE(NaturezaFixaPagamento(QString()));
    EXPECT_EQ(PesquisaNaturezasCompra(Conexao(), QStringLiteral("1910"), TModoPesquisa::ComecandoCom).first().gfr,
              QStringLiteral("N"));
}

TEST_F(NaturezaNFCompra, CFOPDaNotaPelosEstados)
{
    // The common starting point: a store in PR, a known supplier with a different CNPJ, and no
    // separate delivery address. Each case changes only what it is about.
    TPartesCFOP base;
    base.ufEmitente = QStringLiteral("PR");
    base.fornecedorInformado = true;
    base.cnpjFornecedor = QStringLiteral("45.997.418/0001-53");
    base.cnpjEmitente = QStringLiteral("11.222.333/0001-81");
    base.enderecoEntrega = QStringLiteral("N");
    const struct
    {
        const char *atual, *natureza, *uf;
        const char *esperado;
        bool forcado;
    } casos[] = {
        {"2102", "2102", "PR", "1102", true}, // same state, another company
        {"2913", "2913", "EX", "1913", true}, // from abroad
        {"1102", "1102", "SP", "2102", false},
        {"1102", "1102", "PR", "1102", false},
        {"2102", "2102", "SP", "2102", false},
    };
    for (const auto &c : casos) {
        // Works on a copy, so that one case's values do not reach the next.
        TPartesCFOP p = base;
        p.cfopAtual = QString::fromLatin1(c.atual);
        p.cfopNatureza = QString::fromLatin1(c.natureza);
        p.ufFornecedor = QString::fromLatin1(c.uf);
        const TCFOPNota r = CFOPNotaPelaNatureza(p);
        EXPECT_EQ(r.cfop, QString::fromLatin1(c.esperado)) << c.atual << " " << c.uf;
        EXPECT_EQ(r.forcadoEstadual, c.forcado) << c.atual << " " << c.uf;
    }
    // a delivery address in the store's state keeps an entry of the state
    TPartesCFOP entrega = base;
    entrega.cfopAtual = entrega.cfopNatureza = QStringLiteral("1102");
    entrega.ufFornecedor = QStringLiteral("SP");
    // The goods arrive in PR although the supplier is in SP, so 1102 stays where the supplier's
    // state alone would have given 2102.
    entrega.ufEnderecoEntrega = QStringLiteral("PR");
    entrega.enderecoEntrega = QStringLiteral("S");
    EXPECT_EQ(CFOPNotaPelaNatureza(entrega).cfop, QStringLiteral("1102"));
    // the delivery box on the store's own NF-e stops the forcing
    TPartesCFOP propria = base;
    propria.cfopAtual = propria.cfopNatureza = QStringLiteral("2102");
    propria.ufFornecedor = QStringLiteral("PR");
    // These two flags are the only difference from the first case of the table, which ended in
    // 1102.
    propria.entregaMarcada = propria.notaPropria = true;
    EXPECT_EQ(CFOPNotaPelaNatureza(propria).cfop, QStringLiteral("2102"));
    // no supplier settled and no delivery address: the nature's own CFOP
    TPartesCFOP semFornecedor = base;
    // With the supplier not settled, the note's current 2102 gives way to the nature's 1102.
    semFornecedor.fornecedorInformado = false;
    semFornecedor.cfopAtual = QStringLiteral("2102");
    semFornecedor.cfopNatureza = QStringLiteral("1102");
    semFornecedor.ufFornecedor = QStringLiteral("PR");
    EXPECT_EQ(CFOPNotaPelaNatureza(semFornecedor).cfop, QStringLiteral("1102"));
}

TEST_F(NaturezaNFCompra, TrocaDeNaturezaPerguntaSoEntreCFOPsDeMesmoEstoque)
{
    // Takes the old CFOP, the new one and the supplier's state; the store's state is always PR.
    const auto troca = [](const char *antigo, const char *novo, const char *uf, bool itens = true) {
        return CFOPItensTrocaNatureza(Conexao(), QString::fromLatin1(antigo), QString::fromLatin1(novo),
                                      QString::fromLatin1(uf), QStringLiteral("PR"), itens);
    };
    // Both CFOPs move stock, so the user is asked. The supplier is in PR, hence the items would
    // take 1102 and not the 2102 passed in.
    EXPECT_TRUE(troca("1102", "2102", "PR").pergunta);
    EXPECT_EQ(troca("1102", "2102", "PR").cfopItens, QStringLiteral("1102"));
    // from a supplier of another state the items take the interstate CFOP
    EXPECT_EQ(troca("1102", "1102", "SP").cfopItens, QString());
    // The new 1102 becomes 2102 because the supplier is in SP, and it is this adjusted code whose
    // stock movement is compared with the old one.
    EXPECT_EQ(troca("1556", "1102", "SP").cfopItens, QStringLiteral("2102"));
    EXPECT_FALSE(troca("1556", "1102", "SP").pergunta); // 2102 moves stock, 1556 does not
    EXPECT_FALSE(troca("1102", "1556", "PR").pergunta);
    // Without an old CFOP there is nothing to compare, so no question is asked.
    EXPECT_FALSE(troca("", "1102", "PR").pergunta);
    EXPECT_FALSE(troca("1556", "2556", "PR", false).pergunta); // no items
    // Neither CFOP moves stock. What matters is that both behave alike, not that stock is moved.
    EXPECT_TRUE(troca("1556", "2556", "PR").pergunta);
}

TEST_F(NaturezaNFCompra, ItensDeUmaCompraNovaTomamOCFOPDaNota)
{
    // Two results come back. In cfops an item keeps its own code and takes only the note's first
    // digit, so 2403 becomes 1403; in atribuidos it takes the note's whole CFOP, 1102. An item
    // without a CFOP stays empty in both.
    const TCFOPItens r = AjustaCFOPItens({QStringLiteral("2102"), QString(), QStringLiteral("2403")},
                                         QStringLiteral("1102"));
    EXPECT_EQ(r.cfops, (QStringList{QStringLiteral("1102"), QString(), QStringLiteral("1403")}));
    // True because 1403 still differs from the note's 1102. With 2102 alone the adjusted code
    // equals the note's, and the flag is false.
    EXPECT_TRUE(r.diferentes);
    EXPECT_EQ(r.atribuidos, (QStringList{QStringLiteral("1102"), QString(), QStringLiteral("1102")}));
    EXPECT_FALSE(AjustaCFOPItens({QStringLiteral("2102")}, QStringLiteral("1102")).diferentes);
    EXPECT_TRUE(NaturezaImportacao(QStringLiteral("3102")));
    EXPECT_FALSE(NaturezaImportacao(QStringLiteral("1102")));
    EXPECT_EQ(kCodigoBaseImportacao, 0b000111);
}

TEST_F(NaturezaNFCompra, TextoDaNaturezaEntraUmaVez)
{
    TTextoNatureza estado;
    // The text is split at its line break and added after the existing "OBS", one entry per line.
    auto r = AplicaTextoNatureza(1, QStringLiteral("PRIMEIRA LINHA\nSEGUNDA"), estado, {QStringLiteral("OBS")},
                                 {QStringLiteral("FIXA")});
    EXPECT_EQ(r.linhasEdit,
              (QStringList{QStringLiteral("OBS"), QStringLiteral("PRIMEIRA LINHA"), QStringLiteral("SEGUNDA")}));
    // The state remembers the last nature applied. It must be passed to the next call, which uses
    // it to tell a repeated nature from a new one.
    EXPECT_EQ(r.estado.iNatOperacao_Anterior, 1);
    // leaving again with the same nature adds nothing
    const auto again = AplicaTextoNatureza(1, QStringLiteral("PRIMEIRA LINHA\nSEGUNDA"), r.estado, r.linhasEdit,
                                           r.linhasFixa);
    EXPECT_EQ(again.linhasEdit, r.linhasEdit);
    // another nature: its text added, the previous one's taken out of the fixed data
    const auto outra = AplicaTextoNatureza(2, QStringLiteral("OUTRA"), r.estado, r.linhasEdit,
                                           {QStringLiteral("FIXA"), QStringLiteral("PRIMEIRA LINHA\nSEGUNDA")});
    EXPECT_EQ(outra.linhasEdit.last(), QStringLiteral("OUTRA"));
    // The previous nature's text sits in the fixed data as a single entry with its line break, and
    // is removed as such; "FIXA" is not touched.
    EXPECT_EQ(outra.linhasFixa, QStringList{QStringLiteral("FIXA")});
    // back to the first: its first line is there already
    const auto volta = AplicaTextoNatureza(1, QStringLiteral("PRIMEIRA LINHA\nSEGUNDA"), outra.estado,
                                           outra.linhasEdit, outra.linhasFixa);
    // The state now names nature 2, so it is the line already present that prevents a second copy.
    EXPECT_EQ(volta.linhasEdit, outra.linhasEdit);
    // a nature without text changes nothing
    EXPECT_EQ(AplicaTextoNatureza(3, QString(), TTextoNatureza{}, {}, {}).linhasEdit, QStringList());
}

} // namespace
