/*
 * Checks the event conversions from value to code and folder name, from code back to value, and
 * from schema file name to schema kind. Codes are not unique, since "110112" stands for two
 * values, and reading one goes through a reader registered per document family. Unknown codes give
 * a fallback with ok false, while an unknown schema name throws.
 */
#include "fiscal/enums/event_codes.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tavil::fiscal {
namespace {

using Ev = TfscTpEvento;

TEST(EventCodes, CodesAndFolderNames)
{
    const struct
    {
        Ev valor;
        const char *codigo;
        const char *nome;
    } casos[] = {
        {Ev::teNaoMapeado, "-99999", "NaoMapeado"},
        {Ev::teCCe, "110110", "CCe"},
        {Ev::teEncerramento, "110112", "Encerramento"},
        {Ev::teCancSubst, "110112", "CancelamentoPorSubstituicao"},
        {Ev::teCTeAutorizado, "000000", "CTeAutorizado"},
        {Ev::teautorizadoRedespIntermed, "440140", "AutorizadoRedespIntermed"},
        {Ev::teautorizadoServMultimodal, "440160", "AutorizadoServMultimodal"},
        {Ev::teComprEntrega, "110180", ""},
        {Ev::teInclusaoDFe, "110115", ""},
        {Ev::teCancConcFinanceira, "110751", "CancConcFinanceira"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TpEventoToStr(c.valor), c.codigo) << int(c.valor);
        EXPECT_EQ(TpEventoToNome(c.valor), c.nome) << int(c.valor);
    }

    // Every value has a code; seven codes stand for two values each; eleven values have no folder name;
    // the other folder names are the value names without "te".
    QSet<QString> codigos;
    int semNome = 0;
    for (int v = 0; v < kQuantidadeTpEvento; ++v) {
        const QString codigo = TpEventoToStr(static_cast<Ev>(v));
        EXPECT_FALSE(codigo.isEmpty()) << v;
        codigos.insert(codigo);
        semNome += TpEventoToNome(static_cast<Ev>(v)).isEmpty() ? 1 : 0;
    }
    // A code shared by two values enters the set once, so seven pairs make it seven smaller than
    // the number of values; a new value that reuses a code changes this difference.
    EXPECT_EQ(codigos.size(), kQuantidadeTpEvento - 7);
    EXPECT_EQ(semNome, 11);
    EXPECT_EQ(TpEventoToStr(static_cast<Ev>(kQuantidadeTpEvento)), "");
}

Ev leitorA(bool &ok, const QString &codigo)
{
    ok = codigo == "1";
    return ok ? Ev::teCCe : Ev::teNaoMapeado;
}

// Accepts any code as teGTV, so it would show in both readings below if it ever replaced leitorA.
Ev leitorB(bool &ok, const QString &)
{
    ok = true;
    return Ev::teGTV;
}

TEST(EventCodes, RegistryPerFamily)
{
    RegistraStrToTpEventoDFe(&leitorA, "Teste");
    RegistraStrToTpEventoDFe(&leitorB, "teste"); // the first registration of a kind stays
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, "1", "TESTE"), Ev::teCCe);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoDFe(ok, "2", "tEsTe"), Ev::teNaoMapeado);
    EXPECT_FALSE(ok);
    // Set to true first, to prove that a family without a reader turns it to false.
    ok = true;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110110", "MDFe"), Ev::teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(EventCodes, SchemaOfDistributedDocuments)
{
    const std::pair<const char *, TSchemaDFe> casos[] = {
        {"resNFe_v1.01.xsd", TSchemaDFe::schresNFe},     {"RESNFE_v1.01.xsd", TSchemaDFe::schresNFe},
        {"procEventoNFe", TSchemaDFe::schprocEventoNFe}, {"procNFe_v4.00.xsd", TSchemaDFe::schprocNFe},
        {"schprocGTVe_x", TSchemaDFe::schprocGTVe},      {"procCTeOS_v4.00.xsd", TSchemaDFe::schprocCTeOS},
    };
    for (const auto &[schema, valor] : casos)
        EXPECT_EQ(StrToSchemaDFe(QString::fromLatin1(schema)), valor) << schema;

    // The name up to the "_" gets "sch" in front unless it already starts with it in lower case,
    // so "resXYZ_v1.xsd" is looked up as "schresXYZ" and "SCHresNFe" becomes "schSCHresNFe".
    const std::pair<const char *, const char *> invalidos[] = {
        {"SCHresNFe", "\"schSCHresNFe\" não é um valor TSchemaDFe válido."},
        {"resXYZ_v1.xsd", "\"schresXYZ\" não é um valor TSchemaDFe válido."},
        {"", "\"sch\" não é um valor TSchemaDFe válido."},
    };
    for (const auto &[schema, mensagem] : invalidos) {
        // A normal return reaches ADD_FAILURE, and an exception of an unrelated type passes the
        // catch and fails the test.
        try {
            StrToSchemaDFe(QString::fromLatin1(schema));
            ADD_FAILURE() << schema;
        } catch (const ESchemaDFeInvalido &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem));
        }
    }
}

TEST(EventCodes, ReadingOnlyTables)
{
    bool ok = false;
    EXPECT_EQ(StrToSituacaoDFe(ok, "4"), TSituacaoDFe::snEncerrado);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToSituacaoDFe(ok, "5"), TSituacaoDFe::snAutorizado);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTipoAutor(ok, "5"), TfscTipoAutor::taFisco);
    EXPECT_TRUE(ok);
    // "4" is unknown although "5" and "9" are codes, so taEmpresaEmitente is only the fallback
    // here.
    EXPECT_EQ(StrToTipoAutor(ok, "4"), TfscTipoAutor::taEmpresaEmitente);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTipoAutor(ok, "9"), TfscTipoAutor::taOutros);
}

} // namespace
} // namespace tavil::fiscal
