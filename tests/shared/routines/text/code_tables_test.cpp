/*
 * Pins the lookup tables that turn stored codes into numbers, enum values and descriptions, and
 * back. Known entries are checked in both directions where a reverse lookup exists, and then the
 * fallback for unknown input, which differs between tables.
 */
#include "shared/routines/text/code_tables.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

TEST(CodeTables, ContactTypes)
{
    // The position in both arrays is the contact type's number, so an entry added in the middle
    // would shift the ones after it.
    const char *codigos[] = {"T", "M", "W", "F", "I", "S", "E", "N"};
    const char *descricoes[] = {"Telefone",  "Telegram", "WhatsApp", "Facebook",
                                "Instagram", "SMS",      "E-Mail",   "Nenhum"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(TipoContatoParaTexto(i), codigos[i]);
        EXPECT_EQ(TipoContatoParaDescricao(i), descricoes[i]);
        EXPECT_EQ(TextoParaTipoContato(codigos[i]), i);
        EXPECT_EQ(TextoParaTipoContato(QString(codigos[i]).toLower()), i);
    }
    EXPECT_EQ(TextoParaTipoContato("w"), 2);
    // Unknown and empty text fall back to 0, which is also the number of "T", so the result alone
    // does not show that a code was recognised.
    EXPECT_EQ(TextoParaTipoContato("X"), 0);
    EXPECT_EQ(TextoParaTipoContato(""), 0);
    EXPECT_EQ(TipoContatoParaTexto(8), "");
    EXPECT_EQ(TipoContatoParaDescricao(-1), "");
}

TEST(CodeTables, ReferenceUnits)
{
    // Entry 0 is the empty unit. Unknown text such as "LT" also gives 0, so here the fallback
    // means no unit.
    const char *codigos[] = {"", "G", "KG", "UN", "ML", "L", "M"};
    const char *descricoes[] = {"", "Grama", "Quilo", "Unidade", "Mililitro", "Litro", "Metro"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(UnidadeReferenciaParaTexto(i), codigos[i]);
        EXPECT_EQ(UnidadeReferenciaParaDescricao(i), descricoes[i]);
        EXPECT_EQ(TextoParaUnidadeReferencia(codigos[i]), i);
    }
    EXPECT_EQ(TextoParaUnidadeReferencia("kg"), 2);
    EXPECT_EQ(TextoParaUnidadeReferencia("Ml"), 4);
    EXPECT_EQ(TextoParaUnidadeReferencia(""), 0);
    EXPECT_EQ(TextoParaUnidadeReferencia("LT"), 0);
    EXPECT_EQ(UnidadeReferenciaParaTexto(7), "");
}

TEST(CodeTables, ModulesAndWhatsAppKinds)
{
    EXPECT_EQ(TextoParaModuloSistema("36"), tmsOSAgenda);
    EXPECT_EQ(TextoParaModuloSistema("10"), tmsContaReceber);
    // An unknown module reads as accounts receivable, the same as "10".
    EXPECT_EQ(TextoParaModuloSistema("99"), tmsContaReceber);
    for (TModuloSistema m : {tmsContaReceber, tmsOSAgenda})
        EXPECT_EQ(TextoParaModuloSistema(ModuloSistemaParaTexto(m)), m);
    EXPECT_EQ(ModuloSistemaParaTexto(tmsOSAgenda), "36");
    EXPECT_EQ(ModuloSistemaParaDescricao(tmsContaReceber), "Contas a Receber");
    EXPECT_EQ(ModuloSistemaParaDescricao(tmsOSAgenda), "OS - Agendamento");
    // A value outside the enum gives empty text, not the fallback used when reading.
    EXPECT_EQ(ModuloSistemaParaTexto(TModuloSistema(-1)), "");

    EXPECT_EQ(TextoParaTipoMsgWhatsApp("1"), tmwVariasContas);
    EXPECT_EQ(TextoParaTipoMsgWhatsApp("0"), tmwUmaConta);
    // Text that is neither "0" nor "1" reads as the single-account kind.
    EXPECT_EQ(TextoParaTipoMsgWhatsApp("x"), tmwUmaConta);
    EXPECT_EQ(TipoMsgWhatsAppParaTexto(tmwVariasContas), "1");
    EXPECT_EQ(TipoMsgWhatsAppParaTexto(tmwUmaConta), "0");
}

TEST(CodeTables, TefNetworkNames)
{
    // The match is exact: "a0", "cardse" and " 01" find nothing, unlike the contact and unit
    // lookups, which accept lower case. Two codes share one name, so a name cannot be turned back
    // into its code.
    struct Caso
    {
        const char *codigo;
        const char *nome;
    } casos[] = {{"01", "TecBan"},
                 {"A0", "ACPR Detalhado"},
                 {"ER", "Carteiras Digitais"},
                 {"CARDSE", "Carteiras Digitais"},
                 {"C4", "BPag"},
                 {"10", "Pão de Açúcar"},
                 {"CW", "Redecard América Latina"},
                 {"E2", "JGV"},
                 {"27", ""},
                 {"a0", ""},
                 {" 01", ""},
                 {"", ""},
                 {"cardse", ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(tavil::shared::NomeRedeTEF(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.nome))
            << c.codigo;
}
