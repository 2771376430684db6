/*
 * Checks several fiscal settings against the fixture's database: CFOP conversions, automatic
 * returns, MVA per state, rules for imported products, import declarations and the Bloco X list
 * with its sender. Most tests save through a backoffice function and then read the table with
 * plain SQL, so the stored form is checked apart from the loading code. The import declaration
 * checks work on objects in memory, and the sender test uses a temporary folder with a small shell
 * script.
 */
#include "tax_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/registrations/tax/bloco_x.h"
#include "backoffice/registrations/tax/declaracao_importacao.h"
#include "backoffice/registrations/tax/fiscal_settings.h"
#include "platform/core/program_folder.h"

namespace tavil::test {
namespace {

using platform::Currency;

using FiscalSettingsTest = TaxRegistrationTest;

TEST_F(FiscalSettingsTest, CFOPConversionOffersFreeExitsAndNeedsBothCFOPs)
{
    // Id 0 stands for a conversion not saved yet; an existing id loads the options for editing
    // that row.
    auto opcoes = backoffice::CarregaOpcoesConversaoCFOP(conexao(), 0);
    ASSERT_TRUE(opcoes.origens.contains(
        QStringLiteral("5102 - Venda de mercadoria adquirida ou recebida de terceiros")));
    // Origins have to be exits, whose CFOPs begin with 5, 6 or 7, and destinations entries, which
    // begin with 1, 2 or 3.
    for (const auto &o : opcoes.origens)
        EXPECT_TRUE(o.startsWith(u'5') || o.startsWith(u'6') || o.startsWith(u'7')) << o.toStdString();
    for (const auto &d : opcoes.destinos)
        EXPECT_TRUE(d.startsWith(u'1') || d.startsWith(u'2') || d.startsWith(u'3')) << d.toStdString();

    // With the destination empty the save is refused, and the count below confirms that no
    // half-filled row was written.
    EXPECT_FALSE(backoffice::GravaConversaoCFOP(conexao(), 0, opcoes.origens.first(), QString()));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CFOP_CONV")), 0);
    ASSERT_TRUE(backoffice::GravaConversaoCFOP(conexao(), 0, QStringLiteral("5102 - Venda"),
                                               QStringLiteral("1102 - Compra")));
    // The table holds exactly one row here, so reading ID as a number gives the key of the
    // conversion just saved.
    const int id = conta(QStringLiteral("select ID from TB_CFOP_CONV"));
    // An origin already converted is no longer offered for a new conversion. The space after 5102
    // ties the search to the code at the start of an entry.
    EXPECT_FALSE(backoffice::CarregaOpcoesConversaoCFOP(conexao(), 0)
                     .origens.join(u'|')
                     .contains(QStringLiteral("5102 ")));
    // While its own row is being edited, 5102 has to stay on offer, or the current choice could
    // not be shown.
    EXPECT_TRUE(backoffice::CarregaOpcoesConversaoCFOP(conexao(), id)
                    .origens.join(u'|')
                    .contains(QStringLiteral("5102 ")));
    ASSERT_TRUE(backoffice::GravaConversaoCFOP(conexao(), id, QString(), QStringLiteral("1102")) == false);
    // A bare code is accepted as well as the code with its description. The row is updated in
    // place: the query below finds 5102 with 1403 instead of 1102.
    ASSERT_TRUE(
        backoffice::GravaConversaoCFOP(conexao(), id, QStringLiteral("5102"), QStringLiteral("1403")));
    EXPECT_EQ(le(QStringLiteral("select CFOP_ORIGEM || CFOP_CONV from TB_CFOP_CONV")),
              QStringLiteral("51021403"));
}

TEST_F(FiscalSettingsTest, AutomaticReturnNaturesAndSettings)
{
    // Row 1 is a sales return, row 2 a purchase return, row 3 an inactive return and row 4 not a
    // return at all. The searches below have to tell them apart.
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(1, 'DEVOLUÇÃO DE VENDA', '1202', 'A')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(2, 'DEVOLUCAO DE COMPRA', '5202', 'A')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(3, 'DEVOLUÇÃO ANTIGA', '1202', 'I')"));
    exec(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                        "(4, 'VENDA', '5102', 'A')"));
    auto ids = [](const QList<backoffice::NaturezaEncontrada> &l) {
        QList<int> r;
        for (const auto &n : l)
            r << n.id;
        return r;
    };
    // True looks for sales returns. Row 3 has the same CFOP 1202 but status I, so row 1 alone is
    // found.
    EXPECT_EQ(ids(backoffice::PesquisaNaturezaDevolucao(conexao(), true, QStringLiteral("1202"), 1)),
              QList<int>{1});
    // 5202 exists and is active, but it belongs to a purchase return, so the search on the sales
    // side stays empty.
    EXPECT_TRUE(backoffice::PesquisaNaturezaDevolucao(conexao(), true, QStringLiteral("5202"), 1).isEmpty());
    // The text is also compared with the description, ignoring case. With 1 as the last argument
    // it matches at the start of DEVOLUCAO DE COMPRA; with 2, as below, "de venda" matches in the
    // middle.
    EXPECT_EQ(ids(backoffice::PesquisaNaturezaDevolucao(conexao(), false, QStringLiteral("devolucao"), 1)),
              QList<int>{2});
    EXPECT_EQ(ids(backoffice::PesquisaNaturezaDevolucao(conexao(), true, QStringLiteral("de venda"), 2)),
              QList<int>{1});
    // The quotes have to stay part of the search text. If they ended the SQL literal, the or
    // condition would be true and rows would come back.
    EXPECT_TRUE(
        backoffice::PesquisaNaturezaDevolucao(conexao(), true, QStringLiteral("x' or '1'='1"), 2).isEmpty());

    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO) values ('1', '55')"));
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO) values ('2', '65')"));
    // Series 1 counts because its model is 55; series 2 is registered too, but under model 65.
    EXPECT_TRUE(backoffice::SerieNFeCadastrada(conexao(), QStringLiteral("1")));
    EXPECT_FALSE(backoffice::SerieNFeCadastrada(conexao(), QStringLiteral("2")));

    QString foco;
    // A sales nature without its accompanying text is refused, and foco names the side to correct.
    // With 0 as the sales nature that side is skipped, so the next call gets as far as the missing
    // purchase nature.
    EXPECT_FALSE(backoffice::GravaDevolucaoAutomatica(conexao(), 1, QString(), 2, &foco));
    EXPECT_EQ(foco, QStringLiteral("VENDA"));
    EXPECT_FALSE(backoffice::GravaDevolucaoAutomatica(conexao(), 0, QString(), 0, &foco));
    EXPECT_EQ(foco, QStringLiteral("COMPRA"));
    EXPECT_TRUE(backoffice::GravaDevolucaoAutomatica(conexao(), 0, QString(), 2));
    // The unused sales side leaves no parameter behind, and the two refused calls stored nothing
    // either.
    EXPECT_EQ(le(QStringLiteral("select list(INFORMACAO || '=' || CONTEUDO) from TB_PARAMETRO")),
              QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER=2"));
}

TEST_F(FiscalSettingsTest, MVAPerStateStoresEmptyStatesAsZero)
{
    backoffice::MVAPorEstado mva;
    mva.idIdentificador = 7;
    mva.mva.insert(QStringLiteral("SP"), Currency(40));
    ASSERT_TRUE(backoffice::GravaMVAPorEstado(conexao(), mva));
    // UF_AC was never set and is stored as zero. As null it would make the whole concatenated text
    // null.
    EXPECT_EQ(
        le(QStringLiteral("select UF_SP || '/' || UF_AC from TB_EST_MVA_UF where ID_IDENTIFICADOR = 7")),
        QStringLiteral("40.0000/0.0000"));
    // No product with identifier 7 exists, yet the row has to be listed, with an empty
    // description.
    const auto lista = backoffice::ListaMVAPorEstado(conexao());
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.first().descricao, QString()); // the product is gone
    EXPECT_EQ(lista.first().mva.value(QStringLiteral("SP")), Currency(40));
}

TEST_F(FiscalSettingsTest, ImportedProductRulesRefuseADuplicateSet)
{
    backoffice::ParametrizacaoTributos vazia;
    EXPECT_FALSE(backoffice::GravaParametrizacaoTributos(conexao(), vazia));

    backoffice::ParametrizacaoTributos so;
    // A CFOP alone is enough to save a rule, while the empty rule above is refused.
    so.cfop = QStringLiteral("5102");
    ASSERT_TRUE(backoffice::GravaParametrizacaoTributos(conexao(), so));
    // An unset ICMS rate stays null, which coalesce shows as -1, so it can be told from a rate of
    // zero. An unset MVA becomes 0, and IGNORARPRICST gets I.
    EXPECT_EQ(le(QStringLiteral(
                  "select coalesce(TAXA_ICMS, -1) || '/' || MVA || '/' || IGNORARPRICST from TB_CFOP_CST")),
              QStringLiteral("-1.0000/0.0000/I"));

    // Builds the same five input codes on each call, with no key, so a second save looks like a
    // new rule. cstNfe is a result of the rule and not part of the set compared for duplicates.
    auto regra = [] {
        backoffice::ParametrizacaoTributos r;
        r.cfop = QStringLiteral("5405");
        r.cst = QStringLiteral("060");
        r.csosn = QStringLiteral("500");
        r.taxaIcms = Currency(18);
        r.ncm = QStringLiteral("22021000");
        r.cstNfe = QStringLiteral("060");
        return r;
    };
    auto primeira = regra();
    ASSERT_TRUE(backoffice::GravaParametrizacaoTributos(conexao(), primeira));
    auto segunda = regra();
    EXPECT_FALSE(backoffice::GravaParametrizacaoTributos(conexao(), segunda));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é possível cadastrar mais de uma parametrização com o mesmo "
                             "conjunto dos códigos de entrada: CFOP, CST, CSOSN, Taxa ICMS e NCM"));
    // Saving again with its own key must not count as a duplicate of itself, although the five
    // input codes are unchanged.
    primeira.cstNfe = QStringLiteral("010");
    EXPECT_TRUE(backoffice::GravaParametrizacaoTributos(conexao(), primeira));
    EXPECT_TRUE(backoffice::ExcluiParametrizacaoTributos(conexao(), primeira.id));
    // The row left is the rule that has just a CFOP; the refused duplicate was never inserted.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CFOP_CST")), 1);
}

TEST_F(FiscalSettingsTest, ImportDeclarationChecks)
{
    // A declaration that passes the checks. The cases below start from a new copy and disturb one
    // thing, so the message can be traced to that change.
    auto valida = [] {
        backoffice::DeclaracaoImportacao d;
        d.numDecl = QStringLiteral("2401234567");
        d.dtRegDecl = QDate(2024, 3, 1);
        d.locDesemb = QStringLiteral("Santos");
        d.ufDesemb = QStringLiteral("SP");
        d.dtDesemb = QDate(2024, 3, 2);
        d.codExportador = QStringLiteral("EXP1");
        d.numAdicao = QStringLiteral("1");
        d.seqAdicao = QStringLiteral("1");
        d.codFabEst = QStringLiteral("FAB1");
        // Zero is a valid amount here; what gets refused is a value that is not set, as the
        // vlrImpImp.reset() case shows.
        d.vlrDesItem = Currency(0);
        d.vlrBcIImpI = Currency(1000);
        d.vlrImpImp = Currency(100);
        d.vlrImpIof = Currency(0);
        d.idViaTransp = 1;
        // The first form of intermediation needs no CNPJ, which is why d.cnpj can stay empty; the
        // second form, at(1), is refused without one.
        d.tpIntermedio = backoffice::FormasIntermediacao().first();
        d.ufTerceiro = QStringLiteral("SP");
        return d;
    };
    EXPECT_FALSE(backoffice::ValidaDeclaracaoImportacao(valida()).recusada());

    // An empty mensagem and campo mean that the declaration is accepted. The drawback cases sit on
    // both sides of the limit: 10 digits are refused, 11 pass.
    struct Caso
    {
        std::function<void(backoffice::DeclaracaoImportacao &)> muda;
        const char *mensagem, *campo;
    } casos[] = {
        {[](auto &d) { d.numDecl.clear(); },
         "Campo Número do Documento de Importação (DI/DSI/DA) deve ser preenchido.", "NUM_DECL"},
        {[](auto &d) { d.vlrImpImp.reset(); }, "Campo Valor do Imposto de Importação deve ser preenchido.",
         "VLR_IMPIMP"},
        {[](auto &d) { d.tpIntermedio = backoffice::FormasIntermediacao().at(1); },
         "Campo CNPJ do Adquirente ou do Encomendante deve ser preenchido.", "CNPJ"},
        {[](auto &d) {
             d.tpIntermedio = backoffice::FormasIntermediacao().at(2);
             // Has the right length but a wrong last digit. The weighted sums are 102 and 120,
             // with remainders 3 and 10 modulo 11, so the check digits are 8 and 1 and the number
             // has to end in 81.
             d.cnpj = QStringLiteral("11.222.333/0001-80");
         },
         "CNPJ inválido.", "CNPJ"},
        {[](auto &d) { d.idViaTransp = 0; }, "Campo Via de Transporte Internacional deve ser selecionado.",
         "ID_VIA_TRANSP"},
        {[](auto &d) { d.ufTerceiro.clear(); },
         "Campo UF do Adquirente ou do Encomendante deve ser selecionado.", "UF_TERCEIRO"},
        {[](auto &d) { d.tpIntermedio.clear(); },
         "Campo Forma de Importação quanto a Intermediação deve ser selecionado.", "TPINTERMEDIO"},
        {[](auto &d) { d.nDraw = QStringLiteral("1234567890"); },
         "Número do ato concessório de Drawback deve possuir 11 dígitos.", "NDRAW"},
        {[](auto &d) { d.nDraw = QStringLiteral("12345678901"); }, "", ""},
        {[](auto &d) {
             d.tpIntermedio = backoffice::FormasIntermediacao().at(1);
             d.cnpj = QStringLiteral("11.222.333/0001-81");
         },
         "", ""},
    };
    for (const auto &c : casos) {
        auto d = valida();
        c.muda(d);
        const auto r = backoffice::ValidaDeclaracaoImportacao(d);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
    }
    // Index 2 is the third form in the list and gives code 3.
    EXPECT_EQ(backoffice::CodigoIntermediacao(backoffice::FormasIntermediacao().at(2)), QStringLiteral("3"));
    // Raw values count ten-thousandths: 1234560 is 123.4560, which rounds to 123.46, or 1234600
    // raw.
    EXPECT_EQ(backoffice::ArredondaImpostoImportacao(Currency::fromRaw(1234560)), Currency::fromRaw(1234600));
}

TEST_F(FiscalSettingsTest, BlocoXListsReductionsWithFilesAndStockMonths)
{
    // Three reductions share one printer: 10 was sent, 11 failed and 12 has no file row, so 12
    // must be missing from the list.
    exec(QStringLiteral("insert into TB_IFS (ID_IFS, FABRICACAO) values (1, 'BE0101')"));
    exec(QStringLiteral("insert into TB_REDUCAOZ (ID_CONTADZ, ID_IFS, DT_MOVTO, DT_REDUZ) values (10, 1, "
                        "'2024-03-05', '2024-03-05')"));
    exec(QStringLiteral("insert into TB_REDUCAOZ (ID_CONTADZ, ID_IFS, DT_MOVTO, DT_REDUZ) values (11, 1, "
                        "'2024-03-06', '2024-03-06')"));
    exec(QStringLiteral("insert into TB_REDUCAOZ (ID_CONTADZ, ID_IFS, DT_MOVTO, DT_REDUZ) values (12, 1, "
                        "'2024-03-07', '2024-03-07')"));
    exec(QStringLiteral("insert into TB_PAF_FISCO_RZ (ID_CONTADZ, STATUS_ENVIO) values (10, 1)"));
    exec(QStringLiteral("insert into TB_PAF_FISCO_RZ (ID_CONTADZ, STATUS_ENVIO, MENSAGEM_RETORNO) values "
                        "(11, 2, 'Erro de schema')"));
    // A stock file has a month instead of a day and is listed under the first of that month:
    // 03.2024 becomes 01/03/2024. It has no printer, so FABRICACAO comes out empty.
    exec(QStringLiteral("insert into TB_PAF_FISCO_ESTOQUE (ID, MES_ANO) values (5, '03.2024')"));

    platform::db::Query q(conexao(), backoffice::SqlListaBlocoX());
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(q.field(QStringLiteral("ID_CONTADZ")).asString(),
                           q.field(QStringLiteral("DT_MOVTO")).asString(),
                           q.field(QStringLiteral("MENSAGEM_RETORNO")).asString(),
                           q.field(QStringLiteral("FABRICACAO")).asString(),
                           q.field(QStringLiteral("TIPO")).asString());
    // Pending files (no status) first; the reduction without a file row is not listed.
    EXPECT_EQ(linhas, (QStringList{"5|01/03/2024|Pendente de envio||Estoque",
                                   "10|05/03/2024|Enviado com sucesso|BE0101|Redução",
                                   "11|06/03/2024|Erro de schema|BE0101|Redução"}));

    // The status outranks the message: the same text is green with status 1 and red with status 2.
    // Without a status, the message decides between blue and black.
    EXPECT_EQ(backoffice::CorLinhaBlocoX(QStringLiteral("Enviado com sucesso"), 1),
              backoffice::CorBlocoX::Verde);
    EXPECT_EQ(backoffice::CorLinhaBlocoX(QStringLiteral("Enviado com sucesso"), 2),
              backoffice::CorBlocoX::Vermelho);
    EXPECT_EQ(backoffice::CorLinhaBlocoX(QStringLiteral("Não Associado"), QVariant()),
              backoffice::CorBlocoX::Azul);
    EXPECT_EQ(backoffice::CorLinhaBlocoX(QStringLiteral("Pendente de envio"), QVariant()),
              backoffice::CorBlocoX::Preto);
}

TEST_F(FiscalSettingsTest, BlocoXSenderRunsOnlyWhenTrustedAndIsWaitedFor)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The script has to lie in the program folder, so the temporary folder takes that role until
    // the end of the test.
    platform::setProgramFolder(pasta.path());
    const QString programa = QDir(pasta.path()).filePath(QStringLiteral("enviador"));
    const QString marca = QDir(pasta.path()).filePath(QStringLiteral("enviado.txt"));
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script waits before it writes its first argument to the marker file. A caller that did
    // not wait for its end would find no marker yet.
    f.write(QStringLiteral("#!/bin/sh\nsleep 0.2\necho \"$1\" > '%1'\n").arg(marca).toUtf8());
    // Closing writes the buffered script to disk, which has to happen before it is started.
    f.close();

    EXPECT_EQ(backoffice::EnviaBlocoX(QString()), backoffice::EnvioBlocoX::SemPrograma);
    // The file can be executed, but users other than the owner may write to it. That alone has to
    // stop the start, and the missing marker proves that the script never ran.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther |
                     QFile::ExeOther);
    EXPECT_EQ(backoffice::EnviaBlocoX(programa), backoffice::EnvioBlocoX::NaoConfiavel);
    EXPECT_FALSE(QFile::exists(marca));

    // The same file with write permission for its owner alone is accepted.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(backoffice::EnviaBlocoX(programa), backoffice::EnvioBlocoX::Concluido);
    QFile saida(marca); // written by the sender before it ended
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    EXPECT_EQ(saida.readAll().trimmed(), QByteArray("S"));
    // The folder setting outlives pasta, so it is cleared before the temporary directory is
    // removed.
    platform::setProgramFolder(QString());
}

} // namespace
} // namespace tavil::test
