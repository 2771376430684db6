/*
 * Checks the sale invoice tax calculation against amounts worked out by hand, from single tax
 * situations up to seeded random invoices. Table cases take a fresh Nota from the fixture, change
 * it in a lambda, run calcula() and compare named amounts with decimal-comma texts, while cases
 * needing several runs or other fields have their own tests. The calculation takes lines, header
 * and form state and returns new ones, so a result can be fed back in to prove that a second run
 * changes nothing. The spreading of header amounts over lines is also tested alone through
 * RateiaValor, where the leftover cents matter.
 */
#include <functional>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/rateio_nfvenda.h"
#include "impostos_fixture.h"

namespace {

using namespace tavil::test::venda;
using tavil::backoffice::sale::TResultadoImpostos;
using tavil::platform::Currency;

// Amounts of a result by name: "H.<header field>", "<n>.<line field>" (line n, from 1) or "S.<sum>".
Currency valor(const TResultadoImpostos &r, const std::string &chave)
{
    // Pointers to members let a case name an amount as text with a single lookup behind it. A
    // misspelt name makes at() throw, so it fails the test instead of passing as a zero.
    static const std::map<std::string, Currency TLinhaImpostos::*> linha{
        {"VLR_BC_ICMS", &TLinhaImpostos::VLR_BC_ICMS},
        {"VLR_ICMS", &TLinhaImpostos::VLR_ICMS},
        {"POR_ICMS", &TLinhaImpostos::POR_ICMS},
        {"POR_BC_ICMS", &TLinhaImpostos::POR_BC_ICMS},
        {"VLR_BC_ICMS_ST", &TLinhaImpostos::VLR_BC_ICMS_ST},
        {"VLR_ICMS_ST", &TLinhaImpostos::VLR_ICMS_ST},
        {"VLR_IPI", &TLinhaImpostos::VLR_IPI},
        {"POR_IPI", &TLinhaImpostos::POR_IPI},
        {"VLR_BC_PIS", &TLinhaImpostos::VLR_BC_PIS},
        {"VLR_PIS", &TLinhaImpostos::VLR_PIS},
        {"VLR_BC_COFINS", &TLinhaImpostos::VLR_BC_COFINS},
        {"VLR_COFINS", &TLinhaImpostos::VLR_COFINS},
        {"VLR_FCP", &TLinhaImpostos::VLR_FCP},
        {"VLR_BC_FCP_ST", &TLinhaImpostos::VLR_BC_FCP_ST},
        {"VLR_FCP_ST", &TLinhaImpostos::VLR_FCP_ST},
        {"VLR_BC_FCP_ST_RET", &TLinhaImpostos::VLR_BC_FCP_ST_RET},
        {"POR_FCP_ST_RET", &TLinhaImpostos::POR_FCP_ST_RET},
        {"VLR_FCP_ST_RET", &TLinhaImpostos::VLR_FCP_ST_RET},
        {"VLR_ICM_DESO", &TLinhaImpostos::VLR_ICM_DESO},
        {"VLR_FRETE", &TLinhaImpostos::VLR_FRETE},
        {"VLR_ICMS_DEST", &TLinhaImpostos::VLR_ICMS_DEST},
        {"VLR_ICMS_REMET", &TLinhaImpostos::VLR_ICMS_REMET},
        {"VLR_FCP_UF_DEST", &TLinhaImpostos::VLR_FCP_UF_DEST},
        {"ALIQ_ICMS_DEST", &TLinhaImpostos::ALIQ_ICMS_DEST},
        {"POR_PARTILHA", &TLinhaImpostos::POR_PARTILHA},
        {"VLR_BC_ICMS_DEST", &TLinhaImpostos::VLR_BC_ICMS_DEST},
        {"VLR_BC_FCP_UF_DEST", &TLinhaImpostos::VLR_BC_FCP_UF_DEST},
        {"RET_IRRF", &TLinhaImpostos::RET_IRRF},
        {"VLR_ISS", &TLinhaImpostos::VLR_ISS}};
    // Names such as VLR_ICMS, VLR_IPI and VLR_FRETE exist in both tables, so only the prefix of
    // the key tells the header amount from the line amount.
    static const std::map<std::string, Currency TCabecalhoImpostos::*> cab{
        {"VLR_TOTAL", &TCabecalhoImpostos::VLR_TOTAL},
        {"VLR_TOTPROD", &TCabecalhoImpostos::VLR_TOTPROD},
        {"VLR_TOTSERV", &TCabecalhoImpostos::VLR_TOTSERV},
        {"VLR_ICMS", &TCabecalhoImpostos::VLR_ICMS},
        {"BASEICMS", &TCabecalhoImpostos::BASEICMS},
        {"VLR_ICMS_ST", &TCabecalhoImpostos::VLR_ICMS_ST},
        {"BASEICMSST", &TCabecalhoImpostos::BASEICMSST},
        {"VLR_IPI", &TCabecalhoImpostos::VLR_IPI},
        {"VLR_FCP_ST", &TCabecalhoImpostos::VLR_FCP_ST},
        {"VLR_FCP_ST_RET", &TCabecalhoImpostos::VLR_FCP_ST_RET},
        {"VLR_DESC", &TCabecalhoImpostos::VLR_DESC},
        {"VLR_FRETE", &TCabecalhoImpostos::VLR_FRETE},
        {"RET_IRRF", &TCabecalhoImpostos::RET_IRRF},
        {"VLR_ISS", &TCabecalhoImpostos::VLR_ISS}};
    // "1.VLR_ICMS" splits into "1" and "VLR_ICMS". With no dot, ponto + 1 wraps round to 0 and
    // both parts hold the whole key, which then fails at the number conversion or the lookup
    // below.
    const auto ponto = chave.find('.');
    const std::string a = chave.substr(0, ponto), campo = chave.substr(ponto + 1);
    if (a == "H")
        return r.cabecalho.*cab.at(campo);
    // The sums are compared one by one, so a new "S." name must be added here before a case can
    // use it.
    if (a == "S") {
        if (campo == "icmsDesonerado")
            return r.somas.icmsDesonerado;
        if (campo == "monofasicoRetidoAnterior")
            return r.somas.monofasicoRetidoAnterior;
        if (campo == "icmsDiferido")
            return r.somas.icmsDiferido;
        if (campo == "fcp")
            return r.somas.fcp;
        // The failure is recorded without leaving the function, so the remaining amounts of the
        // case are still compared.
        ADD_FAILURE() << chave;
        return {};
    }
    // Keys count lines from 1 and the vector from 0. Key "0.x" becomes a huge unsigned index,
    // which at() rejects like a line past the end.
    return r.linhas.at(std::size_t(std::stoi(a) - 1)).*linha.at(campo);
}

// One row of the tables: prepara changes a default Nota in place, then confere calculates and
// compares. Amounts not listed in esperado are not checked, so a row should name the zeros that
// matter too.
struct Caso
{
    const char *nome;
    std::function<void(Nota &)> prepara;
    // Expected amounts stay as text and go through R() only when compared, so they are written
    // with a decimal comma, as in "79,2".
    std::vector<std::pair<std::string, const char *>> esperado;
    // The default value lets a row leave out its fourth part when it expects no notes.
    std::vector<QString> notas = {}; // lines INF_COMP_FIXA must hold
};

void semIpiNemPis(Nota &n)
{
    // Only the nature's IPI switch changes here. A case that checks PIS sets the percentages on
    // its own lines.
    n.ctx.natureza->CALCULA_IPI = QStringLiteral("N");
}

// A CST 10 line (MVA 40 %) of 1.000,00 less 100,00 of discount whose ST was typed by value only (50,00).
void stInformadoSoNoValor(Nota &n)
{
    n.produto(1).MVA = R("40");
    auto &l = n.linhas[0];
    l.CST = QStringLiteral("010");
    l.MVA = R("40");
    l.ALIQ_ST_DEST = R("18");
    // ST is marked as typed, with a value of 50,00 but no base, so the calculation has to supply a
    // base itself. The cases using this expect 900, or 1000 when the discount is conditional.
    l.INFORMA_ST = QStringLiteral("S");
    l.VLR_ICMS_ST_DG = R("50");
    // Writing the discount straight into the line does not adjust its total, so the net 1.000,00 -
    // 100,00 = 900,00 is set by hand next. A base of 800 would mean the discount was taken twice.
    l.VLR_DESC = R("100");
    l.VLR_TOTAL = R("900");
}

const std::vector<Caso> &casos()
{
    // Each row starts from the fixture's defaults, which the first row shows with its empty
    // preparation: one line of 1.000,00 at 18 %, giving 180,00 of ICMS and a total of 1.000,00.
    static const std::vector<Caso> c{
        {"CST 00 a 18 %",
         [](Nota &) {},
         {{"1.POR_ICMS", "18"},
          {"1.VLR_BC_ICMS", "1000"},
          {"1.VLR_ICMS", "180"},
          {"H.BASEICMS", "1000"},
          {"H.VLR_ICMS", "180"},
          {"H.VLR_TOTAL", "1000"}}},
        {"CST 10 MVA 40 % e frete de transportador com CNPJ",
         [](Nota &n) {
             // The freight joins the base: 1000 + 100 = 1100, and 18 % of it is 198. The margin
             // gives 1100 × 1,4 = 1540, whose 18 % is 277,20, less the own 198 leaves 79,20 of ST.
             // The total is 1000 + 100 + 79,20 = 1179,20.
             n.produto(1).MVA = R("40");
             auto &l = n.linhas[0];
             l.CST = QStringLiteral("010");
             l.MVA = R("40");
             l.ALIQ_ST_DEST = R("18");
             n.cab.VLR_FRETE = R("100");
             n.cab.TIPO_FRETE = QStringLiteral("0");
             n.estado.textoFrete = QStringLiteral("0-Emitente");
             n.estado.transportadoraExibida = true;
             n.ctx.transportadora.existe = true;
             // The CNPJ is needed for the freight to survive: FreteComTransportadorSemCNPJ shows
             // the value being zeroed when it is blank.
             n.ctx.transportadora.CNPJ = QStringLiteral("12.345.678/0001-95");
             // With this switch the freight is part of the ICMS base, and through it of the ST
             // base.
             n.ctx.parametros.baseFrete = true;
         },
         {{"1.VLR_FRETE", "100"},
          {"1.VLR_BC_ICMS", "1100"},
          {"1.VLR_ICMS", "198"},
          {"1.VLR_BC_ICMS_ST", "1540"},
          {"1.VLR_ICMS_ST", "79,2"},
          {"H.BASEICMSST", "1540"},
          {"H.VLR_ICMS_ST", "79,2"},
          {"H.VLR_FRETE", "100"},
          {"H.VLR_TOTAL", "1179,2"}}},
        {"CST 30 MVA 40 %: o ICMS próprio entra só no ST, não no ICMS da nota",
         [](Nota &n) {
             // 1000 × 1,4 = 1400, and 18 % of that is 252. Less the line's own 180 it gives 72.
             // The 180 stays on the line as the amount to deduct, yet the header's ICMS must be 0.
             n.produto(1).MVA = R("40");
             auto &l = n.linhas[0];
             l.CST = QStringLiteral("030");
             l.MVA = R("40");
             l.ALIQ_ST_DEST = R("18");
         },
         {{"1.VLR_ICMS", "180"},
          {"1.VLR_BC_ICMS_ST", "1400"},
          {"1.VLR_ICMS_ST", "72"},
          {"H.VLR_ICMS", "0"},
          {"H.VLR_ICMS_ST", "72"}}},
        {"CST 20 base reduzida a 50 % com desoneração",
         [](Nota &n) {
             // The last argument is the percentage of the base that remains: 1000 × 50 % = 500,
             // taxed at 18 % = 90. The full base would give 180, so 90 is relieved and comes off
             // the invoice, 1000 - 90 = 910.
             n.ctx.taxas[QStringLiteral("R50")] = taxa("R50", {{"SP", "18"}}, "50");
             n.produto(1).ID_CTI = QStringLiteral("R50");
             n.linhas[0].CST = QStringLiteral("020");
             // The reason makes the relieved amount count. The CST 40 case that follows sets none
             // and expects VLR_ICM_DESO to be 0.
             n.linhas[0].ID_MOTIVO_DESO = 9;
         },
         {{"1.POR_BC_ICMS", "50"},
          {"1.VLR_BC_ICMS", "500"},
          {"1.VLR_ICMS", "90"},
          {"1.VLR_ICM_DESO", "90"},
          {"S.icmsDesonerado", "90"},
          {"H.VLR_TOTAL", "910"}}},
        {"CST 40 no regime normal",
         [](Nota &n) { n.linhas[0].CST = QStringLiteral("040"); },
         {{"1.POR_ICMS", "0"},
          {"1.POR_BC_ICMS", "0"},
          {"1.VLR_ICMS", "0"},
          {"H.VLR_ICMS", "0"},
          {"1.VLR_ICM_DESO", "0"}}},
        {"CST 40 e 41 no regime normal sem base de ICMS",
         [](Nota &n) {
             // Two lines are added first, because index 1 does not exist before that. The third
             // line keeps the default situation and alone supplies the header's base of 1000 and
             // ICMS of 180, while the exempt lines still count in the total of 3000.
             n.linha(1);
             n.linha(1);
             n.linhas[0].CST = QStringLiteral("040");
             n.linhas[1].CST = QStringLiteral("041");
         },
         {{"1.VLR_BC_ICMS", "0"},
          {"2.VLR_BC_ICMS", "0"},
          {"3.VLR_BC_ICMS", "1000"},
          {"H.BASEICMS", "1000"},
          {"H.VLR_ICMS", "180"},
          {"H.VLR_TOTAL", "3000"}}},
        {"ST informado só no valor: base provisória com o desconto uma vez",
         stInformadoSoNoValor,
         {{"1.VLR_BC_ICMS", "900"},
          {"1.VLR_BC_ICMS_ST", "900"},
          {"1.VLR_ICMS_ST", "50"},
          {"H.BASEICMSST", "900"}}},
        {"ST informado só no valor com desconto condicional",
         [](Nota &n) {
             // A conditional discount does not reduce the bases, so the line that gave 900 in the
             // previous case must now give 1000 for both ICMS and ST.
             n.estado.bDescontoCondicional = true;
             stInformadoSoNoValor(n);
         },
         {{"1.VLR_BC_ICMS", "1000"}, {"1.VLR_BC_ICMS_ST", "1000"}, {"H.BASEICMSST", "1000"}}},
        {"Diferimento do Paraná (12,0006 %)",
         [](Nota &n) {
             // 12,0006 % of 1000 is 120,006, rounded to 120,01. The full 18 % would be 180, so
             // 59,99 is deferred. Both the sum and the printed note must show that remainder, not
             // a figure rounded separately.
             n.ctx.emitente.UF = QStringLiteral("PR");
             n.ctx.cliente.UF = QStringLiteral("PR");
             // The form state holds its own copies of the two states besides those in the context,
             // so a case that moves the sale to another state has to change them together.
             n.estado.sEstado = n.estado.ufEmitente = QStringLiteral("PR");
             semIpiNemPis(n);
         },
         {{"1.VLR_ICMS", "120,01"}, {"H.VLR_ICMS", "120,01"}, {"S.icmsDiferido", "59,99"}},
         {QStringLiteral("Diferimento Parcial - Artigo 28 do RICMS/PR. "),
          QStringLiteral("Valor do ICMS Diferido - R$ 59,99")}},
        {"CST 60 com FCP retido anteriormente",
         [](Nota &n) {
             // A zero own rate leaves the FCP alone to be seen. It is charged on the base withheld
             // earlier, 500 × 2 % = 10, and lands in the "RET" fields only. The header's ST base
             // and the total of 1000 must not move.
             n.ctx.taxas[QStringLiteral("F00")] = taxa("F00", {{"SP", "0"}});
             n.ctx.taxas[QStringLiteral("FCP")] = taxa("FCP", {{"SP", "2"}});
             auto &p = n.produto(1);
             p.ID_CTI = QStringLiteral("F00");
             p.ID_CTI_FCP = QStringLiteral("FCP");
             p.MVA = R("40");
             // The product's fields are set before this call and the line's afterwards, the order
             // used wherever these tests call it.
             n.sincroniza(1);
             auto &l = n.linhas[0];
             l.CST = QStringLiteral("060");
             l.ALIQ_ST_DEST = R("18");
             l.VLR_BC_ICMS_ST_DG = R("500");
         },
         {{"1.VLR_ICMS", "0"},
          {"1.VLR_BC_FCP_ST_RET", "500"},
          {"1.POR_FCP_ST_RET", "2"},
          {"1.VLR_FCP_ST_RET", "10"},
          {"1.VLR_FCP_ST", "0"},
          {"H.VLR_FCP_ST_RET", "10"},
          {"H.BASEICMSST", "0"},
          {"H.VLR_TOTAL", "1000"}}},
        {"CSOSN 102, 500 e 900 com EMITENTE_CRT 1",
         [](Nota &n) {
             // Of the three lines only CSOSN 900 brings own ICMS into the header, hence a base of
             // 1000 and 180 of ICMS out of goods worth 3000.
             n.ctx.emitente.SIMPLES = QStringLiteral("S");
             n.ctx.parametros.EMITENTE_CRT = QStringLiteral("1");
             // Excluding ICMS from the PIS base shows line by line: CSOSN 102 has none to exclude,
             // 1000 × 1,65 % = 16,50, while CSOSN 900 gives (1000 - 180) × 1,65 % = 13,53.
             n.ctx.parametros.excluirIcmsBasePisCofins = true;
             semIpiNemPis(n);
             n.linha(1);
             n.linha(1);
             const char *csosn[] = {"102", "500", "900"};
             for (int i = 0; i < 3; ++i) {
                 auto &l = n.linhas[std::size_t(i)];
                 // The CST is emptied so that the CSOSN alone decides the situation of the line.
                 l.CST.clear();
                 l.CSOSN = QString::fromLatin1(csosn[i]);
                 l.POR_BC_PIS = R("100");
                 l.POR_PIS = R("1,65");
             }
         },
         {{"H.VLR_ICMS", "180"},
          {"H.BASEICMS", "1000"},
          {"1.VLR_BC_PIS", "1000"},
          {"1.VLR_PIS", "16,5"},
          {"3.VLR_BC_PIS", "820"},
          {"3.VLR_PIS", "13,53"},
          {"H.VLR_TOTAL", "3000"}}},
        {"IPI por alíquota e por unidade",
         [](Nota &n) {
             // Product 1 is taxed by rate, 10 % of 1000 = 100. Product 2 is taxed by unit, and 25
             // at 2,50 each means ten units. Its percentage must read 0, and the total is 2000 +
             // 125 = 2125.
             n.produto(1).IPI = R("10");
             n.produto(2).VLR_IPI = R("2,5");
             n.linha(2);
         },
         {{"1.POR_IPI", "10"},
          {"1.VLR_IPI", "100"},
          {"2.POR_IPI", "0"},
          {"2.VLR_IPI", "25"},
          {"H.VLR_IPI", "125"},
          {"H.VLR_TOTAL", "2125"}}},
        {"Desconto condicional",
         [](Nota &n) {
             // The discount leaves the bases untouched, so ICMS is 180 and IPI 100, both on 1000.
             // It is taken from the total once: 1000 + 100 - 100 = 1000. VLR_TOTPROD goes back to
             // the gross 1000 even though the line starts with 900.
             n.estado.bDescontoCondicional = true;
             n.produto(1).IPI = R("10");
             auto &l = n.linhas[0];
             l.VLR_DESC = R("100");
             l.VLR_TOTAL = R("900");
             l.VLR_TOTPROD = R("900");
         },
         {{"1.VLR_BC_ICMS", "1000"},
          {"1.VLR_ICMS", "180"},
          {"1.VLR_IPI", "100"},
          {"H.VLR_DESC", "100"},
          {"H.VLR_TOTPROD", "1000"},
          {"H.VLR_TOTAL", "1000"}}},
        {"Impostos digitados da complementar 10 + 20 + 30",
         [](Nota &n) {
             // With manual tax fields the typed 10 + 20 + 30 = 60 is kept and added up, where a
             // calculation would give 3 × 180 = 540.
             n.estado.bCamposImpostosManual = true;
             n.linha(1);
             n.linha(1);
             const char *icms[] = {"10", "20", "30"};
             for (int i = 0; i < 3; ++i)
                 n.linhas[std::size_t(i)].VLR_ICMS = R(icms[i]);
             // The service line is there to be ignored: with manual taxes VLR_TOTSERV stays 0 and
             // the total is that of the three product lines.
             n.servico(5, "50");
         },
         {{"H.VLR_ICMS", "60"}, {"H.VLR_TOTSERV", "0"}, {"H.VLR_TOTAL", "3000"}}},
        {"Serviços de 10.000,00 com IRRF",
         [](Nota &n) {
             // The default product line is dropped so that the services alone make up the total.
             n.linhas.clear();
             n.servico(7, "10000");
             n.ctx.parametros.PERC_IRRF = R("1,5");
             // The limit is measured against the value of the services, not the tax: 10000 × 1,5 %
             // = 150 is below 666 and is still withheld. The withheld tax does not lower the
             // invoice total.
             n.ctx.parametros.LIMITE_IRRF = R("666");
         },
         {{"H.VLR_TOTSERV", "10000"}, {"H.RET_IRRF", "150"}, {"H.VLR_TOTAL", "10000"}},
         {QStringLiteral("RETENÇÃO IRRF 1,5% R$ 150,00")}},
        {"Serviços abaixo do limite do IRRF",
         [](Nota &n) {
             n.linhas.clear();
             n.servico(7, "10000");
             n.ctx.parametros.PERC_IRRF = R("1,5");
             // One cent above the 10000 of services, so nothing is withheld, although the
             // percentage would give 150.
             n.ctx.parametros.LIMITE_IRRF = R("10000,01");
         },
         {{"H.RET_IRRF", "0"}}},
        {"RJ CST 40 com desoneração de 25,00",
         [](Nota &n) { n.linhaDesoneradaRJ(); },
         {{"1.VLR_ICM_DESO", "25"}, {"S.icmsDesonerado", "25"}, {"H.VLR_TOTAL", "75"}}},
        {"Combustível CST 61",
         [](Nota &n) {
             // The two factors give 0,5 × 1,2 = 0,60 per unit, so the expected 6 corresponds to
             // ten units.
             n.ctx.combustiveis[1] = {R("0,5"), R("1,2")};
             n.linhas[0].CST = QStringLiteral("061");
         },
         {{"S.monofasicoRetidoAnterior", "6"}}},
        // The product's margin gives ST only to a situation that carries it.
        {"CST 00 de produto com MVA não tem ST",
         [](Nota &n) {
             // The same margin and rate on a CST 10 line give 1400 × 18 % - 180 = 72, so a
             // calculation that looked only at the margin would show up here as 72 of ST and a
             // total of 1072.
             n.produto(1).MVA = R("40");
             auto &l = n.linhas[0];
             l.MVA = R("40");
             l.ALIQ_ST_DEST = R("18");
         },
         {{"1.VLR_BC_ICMS", "1000"},
          {"1.VLR_ICMS", "180"},
          {"1.VLR_BC_ICMS_ST", "0"},
          {"1.VLR_ICMS_ST", "0"},
          {"H.BASEICMSST", "0"},
          {"H.VLR_ICMS_ST", "0"},
          {"H.VLR_TOTAL", "1000"}}},
        {"CSOSN 102 de produto com MVA não tem ST",
         [](Nota &n) {
             n.ctx.emitente.SIMPLES = QStringLiteral("S");
             n.produto(1).MVA = R("40");
             auto &l = n.linhas[0];
             l.CST.clear();
             // Same margin as in the CSOSN 900 case that follows, where it yields ST. Only the
             // CSOSN differs, so it must be what suppresses the ST here.
             l.CSOSN = QStringLiteral("102");
             l.MVA = R("40");
             l.ALIQ_ST_DEST = R("18");
         },
         {{"1.VLR_BC_ICMS_ST", "0"},
          {"1.VLR_ICMS_ST", "0"},
          {"H.VLR_ICMS_ST", "0"},
          {"H.VLR_TOTAL", "1000"}}},
        {"CSOSN 900 de produto com MVA tem ST",
         [](Nota &n) {
             n.ctx.emitente.SIMPLES = QStringLiteral("S");
             n.produto(1).MVA = R("40");
             auto &l = n.linhas[0];
             l.CST.clear();
             // The own ICMS is deducted for this CSOSN too: 1400 × 18 % = 252, less 180, is 72.
             l.CSOSN = QStringLiteral("900");
             l.MVA = R("40");
             l.ALIQ_ST_DEST = R("18");
         },
         {{"1.VLR_BC_ICMS_ST", "1400"}, {"1.VLR_ICMS_ST", "72"}, {"H.VLR_ICMS_ST", "72"}}},
        {"CST 60 não tem ICMS próprio",
         [](Nota &n) { n.linhas[0].CST = QStringLiteral("060"); },
         {{"1.VLR_BC_ICMS", "0"},
          {"1.VLR_ICMS", "0"},
          {"H.BASEICMS", "0"},
          {"H.VLR_ICMS", "0"},
          {"H.VLR_TOTAL", "1000"}}},
        {"PIS e COFINS CST 05 zerados",
         [](Nota &n) {
             // Without this switch the percentages set on the line would give a base of 1000 - 180
             // = 820 and PIS of 13,53. The expected zeros therefore come from the switch and the
             // CST together, not from missing rates.
             n.ctx.parametros.zerarPisCofinsCst05 = true;
             n.ctx.parametros.excluirIcmsBasePisCofins = true;
             auto &l = n.linhas[0];
             l.CST_PIS = l.CST_COFINS = QStringLiteral("05");
             l.POR_BC_PIS = l.POR_BC_COFINS = R("100");
             l.POR_PIS = R("1,65");
             l.POR_COFINS = R("7,6");
         },
         {{"1.VLR_BC_PIS", "0"}, {"1.VLR_PIS", "0"}, {"1.VLR_BC_COFINS", "0"}, {"1.VLR_COFINS", "0"}}},
        {"FCP-ST subtraindo o FCP interno",
         [](Nota &n) {
             // Own FCP is 1000 × 2 % = 20. On the ST base it is 1400 × 2 % = 28, and 28 - 20 = 8
             // is charged. The total takes the 72 of ST and the 8, but not the own 20: 1080.
             n.ctx.taxas[QStringLiteral("FCP")] = taxa("FCP", {{"SP", "2"}});
             auto &p = n.produto(1);
             p.ID_CTI_FCP = QStringLiteral("FCP");
             p.MVA = R("40");
             n.sincroniza(1);
             auto &l = n.linhas[0];
             l.CST = QStringLiteral("010");
             l.MVA = R("40");
             l.ALIQ_ST_DEST = R("18");
         },
         {{"1.VLR_FCP", "20"},
          {"1.VLR_BC_ICMS_ST", "1400"},
          {"1.VLR_ICMS_ST", "72"},
          {"1.VLR_BC_FCP_ST", "1400"},
          {"1.VLR_FCP_ST", "8"},
          {"H.VLR_FCP_ST", "8"},
          {"S.fcp", "20"},
          {"H.VLR_TOTAL", "1080"}}},
        {"FCP-ST sem subtrair o FCP interno (NFE_SUBTRAIR_FCP_INTERNO)",
         [](Nota &n) {
             n.ctx.taxas[QStringLiteral("FCP")] = taxa("FCP", {{"SP", "2"}});
             auto &p = n.produto(1);
             p.ID_CTI_FCP = QStringLiteral("FCP");
             p.MVA = R("40");
             n.sincroniza(1);
             auto &l = n.linhas[0];
             l.CST = QStringLiteral("010");
             l.MVA = R("40");
             l.ALIQ_ST_DEST = R("18");
             // Set to true, the flag gives the whole 1400 × 2 % = 28. The case before, which
             // leaves it alone, deducts the own 20 and gives 8. The total grows by the same 20,
             // from 1080 to 1100.
             n.ctx.parametros.subtrairFcpInterno = true;
         },
         {{"1.VLR_FCP_ST", "28"}, {"H.VLR_FCP_ST", "28"}, {"H.VLR_TOTAL", "1100"}}},
    };
    return c;
}

// DIFAL to a non-contributor in MG: destination rate 18 (or as given), interstate 12, FCP 2 %.
void difal(Nota &n, const char *rateio, const char *aliquotaDestino)
{
    // The customer is emptied so that no registration left over from the fixture makes him a
    // contributor, which would stop the sharing. The fields needed, existe among them, are then
    // set again.
    n.ctx.cliente = {};
    n.ctx.cliente.existe = true;
    n.ctx.cliente.CPF = QStringLiteral("123.456.789-09");
    n.ctx.cliente.UF = QStringLiteral("MG");
    // This state, not the customer's, is the destination of the sharing. A case further on puts
    // the customer in SP and still expects the share for MG.
    n.estado.sEstado = QStringLiteral("MG");
    n.estado.EditCFOP = QStringLiteral("6102");
    // A CFOP that is not registered keeps the line on 5102 and raises a warning, as
    // AvisoDeCFOPUmaVezSo checks.
    n.ctx.cfopsExistentes.insert(QStringLiteral("6102"));
    // Marks a final consumer. With "S" the goods are for resale and nothing is shared.
    n.cab.PROD_REV = QStringLiteral("N");
    n.ctx.parametros.NFE_RATEIOICMS = QString::fromLatin1(rateio);
    // "P18" is just a key; the rate stored under it is the argument, which one case passes as 10.
    n.ctx.taxas[QStringLiteral("P18")] = taxa("P18", {{"MG", aliquotaDestino}});
    n.produto(1).ID_CTI_PART = QStringLiteral("P18");
    n.sincroniza(1);
    // Interstate rates are looked up by the origin of the goods. Origin "0" gets 12 here, and a
    // test that needs another origin adds its own entry.
    n.ctx.aliquotasInterestaduais[QStringLiteral("0")] = R("12");
    n.linhas[0].POR_FCP_UF_DEST = R("2");
    semIpiNemPis(n);
}

const std::vector<Caso> &casosDifal()
{
    // The difference is 18 - 12 = 6 % of 1000 = 60, given whole to the destination by 100X0 and
    // split 48 and 12 by 80X20. When the destination's rate is 10, the difference stops at 0
    // instead of going negative. The destination's FCP, 2 % = 20, does not depend on the
    // difference and is kept apart from VLR_FCP.
    static const std::vector<Caso> c{
        {"DIFAL 18/12 100X0",
         [](Nota &n) { difal(n, "100X0", "18"); },
         {{"1.VLR_BC_ICMS", "1000"},
          {"1.VLR_ICMS", "120"},
          {"1.VLR_BC_ICMS_DEST", "1000"},
          {"1.ALIQ_ICMS_DEST", "18"},
          {"1.POR_PARTILHA", "100"},
          {"1.VLR_ICMS_DEST", "60"},
          {"1.VLR_ICMS_REMET", "0"},
          {"1.VLR_FCP_UF_DEST", "20"},
          {"1.VLR_BC_FCP_UF_DEST", "1000"},
          {"1.VLR_FCP", "0"}}},
        {"DIFAL 18/12 80X20",
         [](Nota &n) { difal(n, "80X20", "18"); },
         {{"1.VLR_ICMS_DEST", "48"}, {"1.VLR_ICMS_REMET", "12"}, {"1.VLR_FCP_UF_DEST", "20"}}},
        {"DIFAL com destino abaixo da interestadual",
         [](Nota &n) { difal(n, "80X20", "10"); },
         {{"1.VLR_ICMS_DEST", "0"}, {"1.VLR_ICMS_REMET", "0"}, {"1.VLR_FCP_UF_DEST", "20"}}},
        // a consumer of the store's state whose goods are delivered in MG: the share goes to MG
        {"DIFAL da entrega em outro estado",
         [](Nota &n) {
             difal(n, "100X0", "18");
             // Must come after difal(), which resets the customer and puts him in MG.
             n.ctx.cliente.UF = QStringLiteral("SP");
         },
         {{"1.ALIQ_ICMS_DEST", "18"}, {"1.VLR_ICMS_DEST", "60"}, {"1.VLR_FCP_UF_DEST", "20"}}},
    };
    return c;
}

// Runs one row on its own Nota, so nothing carries over from one case to the next. Its checks are
// EXPECTs: one wrong amount does not hide the others, and the trace adds the case's name to every
// failure.
void confere(const Caso &caso)
{
    SCOPED_TRACE(caso.nome);
    Nota n;
    caso.prepara(n);
    const TResultadoImpostos r = n.calcula();
    for (const auto &[chave, esperado] : caso.esperado)
        EXPECT_EQ(valor(r, chave), R(esperado)) << chave;
    // Notes are compared as whole lines, including a trailing space. A count of exactly 1 catches
    // a missing note as well as a repeated one.
    const QStringList linhasNota = r.cabecalho.INF_COMP_FIXA.split(QLatin1Char('\n'));
    for (const QString &nota : caso.notas)
        EXPECT_EQ(linhasNota.count(nota), 1)
            << qPrintable(nota) << " em " << qPrintable(r.cabecalho.INF_COMP_FIXA);
}

TEST(CalculoImpostosNFVenda, TabelaDeCasos)
{
    // A mismatch lets the loop go on, but an exception, such as the one for an unknown field name,
    // ends the test and leaves the later rows unchecked.
    for (const auto &caso : casos())
        confere(caso);
}

TEST(CalculoImpostosNFVenda, PartilhaInterestadual)
{
    for (const auto &caso : casosDifal())
        confere(caso);
}

TEST(CalculoImpostosNFVenda, DifalDoSimplesNaoTemParteDoRemetente)
{
    // Under 80X20 the sender's part of the 60 would be 12. For a Simples company it must be 0
    // while the destination's 48 stays the same, so the 12 is dropped, not moved to the
    // destination.
    Nota n;
    difal(n, "80X20", "18");
    n.ctx.emitente.SIMPLES = QStringLiteral("S");
    const auto r = n.calcula();
    EXPECT_EQ(r.linhas[0].VLR_ICMS_DEST, R("48"));
    EXPECT_EQ(r.linhas[0].VLR_ICMS_REMET, Currency());
    EXPECT_EQ(r.linhas[0].PARTILHA, QStringLiteral("S"));
}

// A Simples line has no CST: the interstate rate is the one of its product's origin (imported goods, 4 %).
TEST(CalculoImpostosNFVenda, DifalDoSimplesPelaOrigemDoProduto)
{
    Nota n;
    difal(n, "100X0", "18");
    n.ctx.emitente.SIMPLES = QStringLiteral("S");
    // Origin "1" gives 18 - 4 = 14 % of 1000 = 140. Falling back to origin "0" would give 60, so
    // the amount shows which origin was used.
    n.ctx.aliquotasInterestaduais[QStringLiteral("1")] = R("4");
    n.produto(1).ORIGEM = QStringLiteral("1");
    n.sincroniza(1);
    n.linhas[0].CST.clear();
    n.linhas[0].CSOSN = QStringLiteral("102");
    const auto r = n.calcula();
    // The rate is optional, and comparing it with a filled optional also fails when no rate was
    // set.
    EXPECT_EQ(r.linhas[0].ALIQ_INTEREST, std::optional<Currency>(R("4")));
    EXPECT_EQ(r.linhas[0].VLR_ICMS_DEST, R("140"));
}

// The sharing goes with the recipient the NF-e names as no contributor: with the store keeping the invoice's
// situation (NFE_TIPO_CONTRIBUINTE_CLI "N") the "Não Contribuinte" mark decides; otherwise the customer's
// registration (a company with its state registration is a contributor, one without is not, whatever mark).
TEST(CalculoImpostosNFVenda, PartilhaNaoSeAplicaAContribuinteNemAoExterior)
{
    // The same Nota is changed step by step and every check relies on the settings left by the
    // earlier ones, so the steps cannot be reordered or removed singly. PARTILHA is "S" when the
    // sale is shared and empty when it is not.
    Nota n;
    difal(n, "100X0", "18");
    n.ctx.parametros.NFE_TIPO_CONTRIBUINTE_CLI = QStringLiteral("N");
    n.ctx.cliente.CPF.clear(); // a company customer, not marked "Não Contribuinte"
    n.ctx.cliente.CNPJ = QStringLiteral("45.997.418/0001-53");
    n.ctx.cliente.INSC_ESTAD = QStringLiteral("0623079040081");
    EXPECT_TRUE(n.calcula().linhas[0].PARTILHA.isEmpty());
    n.estado.naoContribuinte = true;
    EXPECT_EQ(n.calcula().linhas[0].PARTILHA, QStringLiteral("S"));
    // The mark is still on, yet the sharing must disappear: without the "N" setting the state
    // registration outweighs it.
    n.ctx.parametros.NFE_TIPO_CONTRIBUINTE_CLI.clear();
    EXPECT_TRUE(n.calcula().linhas[0].PARTILHA.isEmpty()); // the registration's contributor
    n.ctx.cliente.INSC_ESTAD.clear();
    // The mark is switched off so that the missing registration alone explains the sharing
    // expected next.
    n.estado.naoContribuinte = false;
    EXPECT_EQ(n.calcula().linhas[0].PARTILHA, QStringLiteral("S")); // no registration: no contributor
    n.estado.naoContribuinte = true;
    // The only change that can stop the sharing is the foreign state, since the customer still
    // counts as no contributor.
    n.ctx.cliente.UF = QStringLiteral("EX");
    EXPECT_TRUE(n.calcula().linhas[0].PARTILHA.isEmpty());
    // Back to a state that shares, so that the next check depends on the resale flag alone.
    n.ctx.cliente.UF = QStringLiteral("MG");
    n.cab.PROD_REV = QStringLiteral("S"); // goods for resale: not a final consumer
    EXPECT_TRUE(n.calcula().linhas[0].PARTILHA.isEmpty());
}

// The setting "0X100" ("Nenhum") names no split: an interstate sale to a final consumer who is not a
// contributor still carries the destination state's group, which the authority refuses without, and the
// destination takes the whole difference, the only share the authority accepts today.
TEST(CalculoImpostosNFVenda, RateioNenhumAindaPartilhaComODestinoInteiro)
{
    Nota n;
    difal(n, "0X100", "18");
    const auto r = n.calcula();
    EXPECT_EQ(r.linhas[0].PARTILHA, QStringLiteral("S"));
    EXPECT_EQ(r.linhas[0].POR_PARTILHA, R("100"));
    // The reference comes from a separate invoice with 100X0, so the two settings are compared
    // with each other and not with a fixed figure. The check that the amount is above zero keeps
    // two empty results from passing as equal.
    const auto cem = [] {
        Nota m;
        difal(m, "100X0", "18");
        return m.calcula();
    }();
    EXPECT_EQ(r.linhas[0].VLR_ICMS_DEST, cem.linhas[0].VLR_ICMS_DEST);
    EXPECT_GT(r.linhas[0].VLR_ICMS_DEST, Currency());
    EXPECT_EQ(r.linhas[0].VLR_ICMS_REMET, Currency());
}

TEST(CalculoImpostosNFVenda, PercentualDaPartilha)
{
    using tavil::backoffice::sale::PercentualPartilhaDestino;
    // The destination's percentage is the number before the X, in either case. "0X100" is the
    // exception and gives 100. A text without the X, such as "80", an empty one or one without
    // numbers gives 0.
    EXPECT_EQ(PercentualPartilhaDestino(QStringLiteral("100X0")), R("100"));
    EXPECT_EQ(PercentualPartilhaDestino(QStringLiteral("80x20")), R("80"));
    EXPECT_EQ(PercentualPartilhaDestino(QStringLiteral("0X100")), R("100"));
    EXPECT_EQ(PercentualPartilhaDestino(QStringLiteral("80")), Currency());
    EXPECT_EQ(PercentualPartilhaDestino(QString()), Currency());
    EXPECT_EQ(PercentualPartilhaDestino(QStringLiteral("AXB")), Currency());
}

TEST(CalculoImpostosNFVenda, FreteDeDezEmTresLinhasIguais)
{
    Nota n;
    n.linhas.clear();
    for (int i = 0; i < 3; ++i)
        n.linha(1, "1", "10");
    // 10 / 3 rounds to 3,33, and three times that is 9,99, one cent short of the header.
    n.cab.VLR_FRETE = R("10");
    const auto r = n.calcula();
    // The cent the rounding leaves over goes to the first line, as the form's own spreading gives it.
    EXPECT_EQ(r.linhas[0].VLR_FRETE, R("3,34"));
    EXPECT_EQ(r.linhas[1].VLR_FRETE, R("3,33"));
    EXPECT_EQ(r.linhas[2].VLR_FRETE, R("3,33"));
    EXPECT_EQ(r.cabecalho.VLR_FRETE, R("10"));
}

// Spreading a header amount, by cases: the shares that the rounding leaves short or long are mended a cent
// at a time from the first line onwards; a share never goes below zero, a discount share never passes its
// line, and with no gross value at all the last line takes the amount.
TEST(RateioNFVenda, CentavosDoArredondamentoVaoDaPrimeiraLinhaEmDiante)
{
    // This local type hides the Caso of the tables within the test. All quantities are 1, so the
    // unit prices are also the gross values used as weights.
    struct Caso
    {
        const char *nome;
        std::vector<const char *> unitarios;
        const char *montante;
        bool desconto;
        std::vector<const char *> partes;
    };
    // 20 / 3 rounds to 6,67, which adds up to 20,01, so the first line gives a cent back. 0,02 / 3
    // rounds to 0,01, giving 0,03, and the first line drops to 0. 0,11 / 6 rounds to 0,02, giving
    // 0,12, and the first line keeps 0,01.
    const std::vector<Caso> casos = {
        {"desconto de 10 em três linhas de 10", {"10", "10", "10"}, "10", true, {"3,34", "3,33", "3,33"}},
        {"20 em três linhas de 10", {"10", "10", "10"}, "20", false, {"6,66", "6,67", "6,67"}},
        {"2 centavos em três linhas iguais", {"10", "10", "10"}, "0,02", false, {"0", "0,01", "0,01"}},
        {"11 em seis linhas de 1",
         {"1", "1", "1", "1", "1", "1"},
         "0,11",
         false,
         {"0,01", "0,02", "0,02", "0,02", "0,02", "0,02"}},
        {"sem valor bruto: a última linha", {"0", "0"}, "5", false, {"0", "5"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<TLinhaImpostos> linhas(c.unitarios.size());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            // Only quantity and unit price are filled in. The line totals stay at their defaults,
            // so the weights have to come from these two fields.
            linhas[i].QTD_ITEM = R("1");
            linhas[i].VLR_UNIT = R(c.unitarios[i]);
        }
        // The member pointer names the field to fill and is all that tells a discount from a
        // freight here.
        tavil::backoffice::sale::RateiaValor(
            linhas, R(c.montante), c.desconto ? &TLinhaImpostos::VLR_DESC : &TLinhaImpostos::VLR_FRETE);
        for (std::size_t i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(c.desconto ? linhas[i].VLR_DESC : linhas[i].VLR_FRETE, R(c.partes[i])) << "linha " << i;
    }
}

TEST(RateioNFVenda, DescontoNuncaPassaOValorDaLinha)
{
    // The discount equals the whole gross value, 0,01 + 100 = 100,01, which leaves no slack: the
    // first share may not exceed 0,01, so the second has to reach exactly 100.
    std::vector<TLinhaImpostos> linhas(2);
    linhas[0].QTD_ITEM = R("1");
    linhas[0].VLR_UNIT = R("0,01");
    linhas[1].QTD_ITEM = R("1");
    linhas[1].VLR_UNIT = R("100");
    tavil::backoffice::sale::RateiaValor(linhas, R("100,01"), &TLinhaImpostos::VLR_DESC);
    EXPECT_EQ(linhas[0].VLR_DESC + linhas[1].VLR_DESC, R("100,01"));
    EXPECT_LE(linhas[0].VLR_DESC, R("0,01"));
    EXPECT_EQ(linhas[1].VLR_TOTAL, Currency());
    EXPECT_EQ(linhas[0].VLR_TOTAL, Currency());
}

// Over many seeded invoices: the lines' freight, insurance, expenses and a spread discount add up to the
// header's to the cent, and every tax total is the sum of its lines.
TEST(CalculoImpostosNFVenda, TotaisSaoSomasDasLinhas)
{
    // The fixed seed makes a failing round repeatable. The draws form one sequence, so adding,
    // removing or moving one changes the invoices that follow.
    std::mt19937 gerador(20241218);
    // Both ends are included: sorteia(0, 1) is an even choice and sorteia(0, 3) == 0 is true about
    // one time in four.
    const auto sorteia = [&](int de, int ate) {
        return std::uniform_int_distribution<int>(de, ate)(gerador);
    };
    for (int rodada = 0; rodada < 300; ++rodada) {
        SCOPED_TRACE(rodada);
        Nota n;
        n.linhas.clear();
        n.ctx.taxas[QStringLiteral("FCP")] = taxa("FCP", {{"SP", "2"}, {"MG", "2"}});
        n.ctx.parametros.baseFrete = sorteia(0, 1);
        n.ctx.parametros.baseSeguro = sorteia(0, 1);
        n.ctx.parametros.baseOutrasDesp = sorteia(0, 1);
        n.ctx.parametros.baseIpi = sorteia(0, 1);
        n.ctx.parametros.somarFreteIpi = sorteia(0, 1);
        n.ctx.parametros.subtrairFcpInterno = sorteia(0, 1);
        n.estado.transportadoraExibida = true;
        n.estado.textoFrete = QStringLiteral("0-Emitente");
        n.ctx.transportadora.CNPJ = QStringLiteral("12.345.678/0001-95");
        if (sorteia(0, 2) == 0)
            difal(n, "80X20", "18");
        const char *csts[] = {"000", "010", "020", "040", "051", "060", "070", "090"};
        const int linhas = sorteia(1, 12);
        for (int i = 0; i < linhas; ++i) {
            const int id = i + 1;
            auto &p = n.produto(id);
            // Raw units are ten-thousandths, so this is an IPI rate between 0 and 15 %.
            p.IPI = Currency::fromRaw(sorteia(0, 150000));
            // The first draw switches the margin off for about half the products; the others get
            // up to 60 %.
            p.MVA = Currency::fromRaw(sorteia(0, 1) * sorteia(0, 600000));
            p.ID_CTI_FCP = QStringLiteral("FCP");
            // Copying product 1's sharing rate to the others makes a round treat its products
            // alike: with a destination rate for all of them or for none.
            p.ID_CTI_PART = n.produto(1).ID_CTI_PART;
            n.sincroniza(id);
            // Quantities run from 0,01 to 50,00 and prices from 0,01 to 999,99. QString::number
            // writes a dot, which is replaced because the fixture's amounts use a decimal comma.
            const QString qtd = QString::number(sorteia(1, 5000) / 100.0, 'f', 2).replace('.', ',');
            const QString unit = QString::number(sorteia(1, 99999) / 100.0, 'f', 2).replace('.', ',');
            // The temporary byte arrays live until the end of this statement, long enough for the
            // call that receives their pointers.
            auto &l = n.linha(id, qtd.toLatin1().constData(), unit.toLatin1().constData());
            // Two factors with two decimals can give four, as 0,33 × 0,05 = 0,0165, so the line is
            // brought to cents before the calculation.
            l.VLR_TOTAL = l.VLR_TOTPROD = l.VLR_TOTAL.rounded(2);
            // The bounds 0 and 7 match the eight entries of csts and must change along with that
            // list.
            l.CST = QString::fromLatin1(csts[sorteia(0, 7)]);
            l.MVA = p.MVA;
            l.ALIQ_ST_DEST = sorteia(0, 1) ? R("18") : Currency();
            l.POR_BC_PIS = l.POR_BC_COFINS = R("100");
            l.POR_PIS = R("1,65");
            l.POR_COFINS = R("7,6");
            l.POR_FCP_UF_DEST = R("2");
            if (sorteia(0, 3) == 0)
                l.ID_MOTIVO_DESO = 9;
        }
        n.linhas.back().IMPORTACAO_TIPO =
            QStringLiteral("3"); // an imported last line: the discount is spread
        Currency bruto;
        for (const auto &l : n.linhas)
            bruto += tavil::backoffice::sale::ValorBrutoLinha(l);
        // raw() / 100 is the gross value in cents. The percentage is applied with truncation and
        // the result scaled back, so the discount is in whole cents: 30 % of 1234,56 gives 370,36.
        // At no more than 30 % it cannot trigger the warning for a discount above the products.
        n.cab.VLR_DESC = Currency::fromRaw(bruto.raw() / 100 * sorteia(0, 30) / 100 * 100);
        // Multiplying by 100 keeps these header amounts in whole cents: freight up to 1.000,00,
        // insurance and expenses up to 300,00 each.
        n.cab.VLR_FRETE = Currency::fromRaw(sorteia(0, 100000) * 100);
        n.cab.VLR_SEGURO = Currency::fromRaw(sorteia(0, 30000) * 100);
        n.cab.VLR_DESP = Currency::fromRaw(sorteia(0, 30000) * 100);

        const auto r = n.calcula();
        Currency frete, seguro, desp, desc, icms, bcIcms, st, bcSt, fcpSt, fcpStRet, ipi, pis, cofins, fcp,
            deso, dest, remet, fcpDest;
        for (const auto &l : r.linhas) {
            // A line amount with fractions of a cent could still add up correctly, so it is
            // checked separately. ASSERT leaves the whole test at the first one, remaining rounds
            // included.
            for (Currency v : {l.VLR_FRETE, l.VLR_SEGURO, l.VLR_DESPESA, l.VLR_DESC, l.VLR_ICMS,
                               l.VLR_BC_ICMS, l.VLR_ICMS_ST, l.VLR_BC_ICMS_ST, l.VLR_FCP, l.VLR_FCP_ST,
                               l.VLR_FCP_ST_RET, l.VLR_IPI, l.VLR_PIS, l.VLR_COFINS, l.VLR_ICM_DESO,
                               l.VLR_ICMS_DEST, l.VLR_ICMS_REMET, l.VLR_FCP_UF_DEST, l.VLR_TOTAL})
                ASSERT_EQ(v, v.rounded(2)) << "valor da linha fora dos centavos";
            frete += l.VLR_FRETE;
            seguro += l.VLR_SEGURO;
            desp += l.VLR_DESPESA;
            desc += l.VLR_DESC;
            icms += l.VLR_ICMS;
            bcIcms += l.VLR_BC_ICMS;
            // The second and third characters hold the situation: "060" gives "60". Its ST was
            // withheld in an earlier sale, so the header's ST and ST base leave it out.
            if (l.CST.mid(1, 2) != QLatin1String("60")) {
                st += l.VLR_ICMS_ST;
                bcSt += l.VLR_BC_ICMS_ST;
            }
            fcpSt += l.VLR_FCP_ST;
            // FCP withheld earlier has its own header total and is not part of the invoice total
            // checked at the end.
            fcpStRet += l.VLR_FCP_ST_RET;
            ipi += l.VLR_IPI;
            pis += l.VLR_PIS;
            cofins += l.VLR_COFINS;
            fcp += l.VLR_FCP;
            deso += l.VLR_ICM_DESO;
            dest += l.VLR_ICMS_DEST;
            remet += l.VLR_ICMS_REMET;
            fcpDest += l.VLR_FCP_UF_DEST;
        }
        const auto &h = r.cabecalho;
        EXPECT_EQ(frete, h.VLR_FRETE);
        EXPECT_EQ(seguro, h.VLR_SEGURO);
        EXPECT_EQ(desp, h.VLR_DESP);
        EXPECT_EQ(desc, h.VLR_DESC);
        EXPECT_EQ(icms, h.VLR_ICMS);
        EXPECT_EQ(bcIcms, h.BASEICMS);
        EXPECT_EQ(st, h.VLR_ICMS_ST);
        EXPECT_EQ(bcSt, h.BASEICMSST);
        EXPECT_EQ(fcpSt, h.VLR_FCP_ST);
        EXPECT_EQ(fcpStRet, h.VLR_FCP_ST_RET);
        EXPECT_EQ(ipi, h.VLR_IPI);
        // The amounts without a total of their own in the header are compared with the sums
        // returned beside it.
        EXPECT_EQ(pis, r.somas.pis);
        EXPECT_EQ(cofins, r.somas.cofins);
        EXPECT_EQ(fcp, r.somas.fcp);
        EXPECT_EQ(deso, r.somas.icmsDesonerado);
        EXPECT_EQ(dest, r.somas.icmsUfDest);
        EXPECT_EQ(remet, r.somas.icmsUfRemet);
        EXPECT_EQ(fcpDest, r.somas.fcpUfDest);
        // Own ICMS, FCP, PIS and COFINS are absent because they are inside the price. The products
        // enter gross, which is why the discount is subtracted here once, together with the
        // relieved ICMS.
        EXPECT_EQ(h.VLR_TOTAL, h.VLR_TOTPROD + h.VLR_FRETE + h.VLR_SEGURO + h.VLR_DESP + h.VLR_IPI +
                                   h.VLR_ICMS_ST + h.VLR_FCP_ST - h.VLR_DESC - r.somas.icmsDesonerado);
    }
}

TEST(CalculoImpostosNFVenda, RecalcularNaoMudaNadaENaoRepeteNotas)
{
    Nota n;
    // Paraná brings in the deferral, and the nature and the service line add three withholdings,
    // so the invoice carries every kind of note that a second run might append again.
    n.ctx.emitente.UF = QStringLiteral("PR");
    n.ctx.cliente.UF = QStringLiteral("PR");
    n.estado.sEstado = n.estado.ufEmitente = QStringLiteral("PR");
    n.ctx.natureza->RET_INSS = QStringLiteral("S");
    n.ctx.natureza->RET_PIS_COF_CSLL = QStringLiteral("S");
    n.ctx.parametros.PERC_IRRF = R("1,5");
    n.ctx.parametros.CTA_VENDA_SERV = 41;
    n.servico(9, "2000");
    n.cab.VLR_FRETE = R("10");
    // Text already in the field must survive and stay first, ahead of the notes the calculation
    // adds.
    n.cab.INF_COMP_FIXA = QStringLiteral("Pedido 123");
    const auto primeiro = n.calcula();
    // The second run takes the lines, header and state produced by the first, as happens when a
    // user recalculates. Starting again from n would not show an accumulation.
    const auto segundo = tavil::backoffice::sale::TCalculoImpostosNFVenda(n.ctx).CalculaImpostos(
        primeiro.linhas, primeiro.cabecalho, primeiro.estado);
    EXPECT_EQ(segundo.linhas, primeiro.linhas);
    EXPECT_EQ(segundo.cabecalho, primeiro.cabecalho);
    const QStringList notas = segundo.cabecalho.INF_COMP_FIXA.split(QLatin1Char('\n'));
    // Comparing the whole list fixes the order of the notes as well as their number. The service
    // of 2000 gives 11 % = 220, 4,65 % = 93 and 1,5 % = 30.
    EXPECT_EQ(notas, (QStringList{QStringLiteral("Pedido 123"),
                                  QStringLiteral("Diferimento Parcial - Artigo 28 do RICMS/PR. "),
                                  QStringLiteral("Valor do ICMS Diferido - R$ 59,99"),
                                  QStringLiteral("RETENÇÃO PARA A PREVIDÊNCIA SOCIAL 11 % R$ 220,00"),
                                  QStringLiteral("RETENÇÃO 4,65% PIS-COFINS-CSLL R$ 93,00"),
                                  QStringLiteral("RETENÇÃO IRRF 1,5% R$ 30,00")}));
    EXPECT_EQ(segundo.cabecalho.ID_CTAPLA_ORIGEM, 41);
}

// A service line withholds 11 % of its net value for the social security and 4,65 % for PIS, COFINS and
// CSLL when the nature withholds them: the same figures the invoice's notes give.
TEST(CalculoImpostosNFVenda, RetencoesDaLinhaDeServico)
{
    struct Caso
    {
        const char *inss, *pcc;
        Currency retInss, retPcc;
    };
    // The two switches are tried together and one at a time, to show that neither withholding
    // depends on the other: 2000 × 11 % = 220 and 2000 × 4,65 % = 93.
    for (const Caso &caso : {Caso{"S", "S", R("220"), R("93")}, Caso{"N", "S", Currency(), R("93")},
                             Caso{"S", "N", R("220"), Currency()}}) {
        Nota n;
        n.linhas.clear();
        n.ctx.natureza->RET_INSS = QString::fromLatin1(caso.inss);
        n.ctx.natureza->RET_PIS_COF_CSLL = QString::fromLatin1(caso.pcc);
        n.servico(9, "2000");
        const auto r = n.calcula();
        // A wrong number of lines stops the test here, before index 0 is read.
        ASSERT_EQ(r.linhas.size(), 1u);
        EXPECT_EQ(r.linhas[0].RET_INSS, caso.retInss) << caso.inss << caso.pcc;
        EXPECT_EQ(r.linhas[0].RET_PIS_COF_CSLL, caso.retPcc) << caso.inss << caso.pcc;
    }
}

TEST(CalculoImpostosNFVenda, DescontoMaiorQueOsProdutosDaAvisoEZero)
{
    Nota n;
    // This import type on the last line makes the header's discount be spread over the lines, so
    // the typed 50 is replaced.
    n.linhas[0].IMPORTACAO_TIPO = QStringLiteral("3");
    n.linhas[0].VLR_DESC = R("50");
    n.linhas[0].VLR_TOTAL = n.linhas[0].VLR_TOTPROD = R("950");
    // One cent above the products' 1000 is enough for the refusal. The whole discount is then
    // dropped, the line's earlier 50 included, and the total returns from 950 to the gross 1000.
    n.cab.VLR_DESC = R("1000,01");
    const auto r = n.calcula();
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].texto, QStringLiteral("Valor de Desconto maior que o total dos produtos."));
    EXPECT_EQ(r.cabecalho.VLR_DESC, Currency());
    EXPECT_EQ(r.linhas[0].VLR_DESC, Currency());
    EXPECT_EQ(r.cabecalho.VLR_TOTAL, R("1000"));
}

TEST(CalculoImpostosNFVenda, FreteComTransportadorSemCNPJ)
{
    Nota n;
    n.linha(1);
    n.cab.VLR_FRETE = R("50");
    // Two corrections follow one another: a freight value charged to the recipient is first moved
    // to "Emitente", then the blank CNPJ zeroes the value. The warnings are expected in that
    // order.
    n.cab.TIPO_FRETE = QStringLiteral("1");
    n.estado.textoFrete = QStringLiteral("1-Dest/Rem.");
    n.estado.transportadoraExibida = true;
    n.ctx.transportadora.existe = true;
    // With freight in the base, a line base of exactly 1000 proves that the value was zeroed
    // before the taxes were calculated.
    n.ctx.parametros.baseFrete = true;
    const auto r = n.calcula();
    ASSERT_EQ(r.avisos.size(), 2u);
    EXPECT_EQ(r.avisos[0].texto,
              QStringLiteral("O campo \"Frete por conta\" será alterado para \"Emitente\"\r"
                             "pois foi informado um valor de frete."));
    EXPECT_EQ(r.avisos[1].texto, QStringLiteral("CNPJ do transportador está em branco ou \"Frete por conta\" "
                                                "diferente de \"emitente\"\rO valor do frete será zerado"));
    EXPECT_EQ(r.cabecalho.TIPO_FRETE, QStringLiteral("0"));
    EXPECT_EQ(r.estado.textoFrete, QStringLiteral("0-Emitente"));
    EXPECT_EQ(r.cabecalho.VLR_FRETE, Currency());
    for (const auto &l : r.linhas) {
        EXPECT_EQ(l.VLR_FRETE, Currency());
        EXPECT_EQ(l.VLR_BC_ICMS, R("1000"));
    }
    EXPECT_EQ(r.cabecalho.VLR_TOTAL, R("2000"));
}

TEST(CalculoImpostosNFVenda, AvisoDeCFOPUmaVezSo)
{
    Nota n;
    n.estado.EditCFOP = QStringLiteral("6102");
    n.ctx.cfopsExistentes.erase(QStringLiteral("6102"));
    // With two lines affected, a single warning shows that it is given per invoice and not per
    // line.
    n.linha(1);
    auto r = n.calcula();
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].texto,
              QStringLiteral("O cliente informado é de UF diferente da UF do emitente, portanto "
                             "não pode ser alterado para o CFOP 6102.\r\rPor favor verifique a "
                             "natureza de operação informada."));
    EXPECT_TRUE(r.focoNatureza);
    EXPECT_EQ(r.linhas[0].CFOP, QStringLiteral("5102"));
    // The returned state has to be passed on: it is what lets the second run know that the warning
    // was already given.
    r = tavil::backoffice::sale::TCalculoImpostosNFVenda(n.ctx).CalculaImpostos(r.linhas, r.cabecalho,
                                                                                r.estado);
    EXPECT_TRUE(r.avisos.empty());

    // Here 6102 is still registered, so the line takes it without trouble. Marking the sale as
    // internal then brings back 5102 although the form still shows 6102.
    Nota m;
    m.estado.EditCFOP = QStringLiteral("6102");
    EXPECT_EQ(m.calcula().linhas[0].CFOP, QStringLiteral("6102"));
    m.estado.vendaInterna = true;
    EXPECT_EQ(m.calcula().linhas[0].CFOP, QStringLiteral("5102"));
}

TEST(CalculoImpostosNFVenda, ServicoSemISSUsaODaLinhaAtual)
{
    Nota n;
    n.linhas.clear();
    // A zero ICMS rate and a full ISS base leave the ISS rate as the only thing that varies
    // between the two services.
    n.ctx.taxas[QStringLiteral("S05")] = taxa("S05", {{"SP", "0"}});
    n.ctx.taxas[QStringLiteral("S05")].BASE_ISS = R("100");
    n.servico(3, "1000").ISS = R("5");
    n.ctx.produtos[3].ID_CTI = QStringLiteral("S05");
    // No ISS rate is set for this service, so it borrows the 5 % of the line passed as current in
    // the last argument: 200 × 5 % = 10, beside 1000 × 5 % = 50 for the first.
    n.servico(4, "200");
    n.ctx.produtos[4].ID_CTI = QStringLiteral("S05");
    const auto r =
        tavil::backoffice::sale::TCalculoImpostosNFVenda(n.ctx).CalculaImpostos(n.linhas, n.cab, n.estado, 1);
    EXPECT_EQ(r.linhas[0].VLR_ISS, R("50"));
    EXPECT_EQ(r.linhas[1].VLR_ISS, R("10"));
    EXPECT_EQ(r.cabecalho.VLR_ISS, R("60"));
    EXPECT_EQ(r.cabecalho.VLR_TOTSERV, R("1200"));
}

} // namespace

namespace {

// A destination that is no state names no rate column: the rate is 0, never another column.
TEST(CalculoImpostosNFVenda, EstadoDesconhecidoNaoNomeiaColuna)
{
    // "EX", used for customers abroad, counts as known. The next text starts with a valid state
    // but is refused, so the whole text has to match and not just its beginning.
    EXPECT_TRUE(tavil::backoffice::sale::SiglaUFConhecida(QStringLiteral("EX")));
    EXPECT_FALSE(tavil::backoffice::sale::SiglaUFConhecida(QStringLiteral("SP; drop")));
    Nota n;
    // The rate must be 0 and not SP's 18, which a lookup by the first two letters would find.
    n.estado.sEstado = QStringLiteral("SP; drop");
    const auto r = n.calcula();
    EXPECT_EQ(r.linhas[0].POR_ICMS, Currency());
    EXPECT_EQ(r.cabecalho.VLR_ICMS, Currency());
}

} // namespace
