/*
 * Maps payment forms, card brands and integration kinds to their layout codes, and the first two
 * also to printed text. Codes and texts sit in separate tables keyed by the same enum, so a new
 * value that can be printed needs a row in each. The macros build the plain conversions from those
 * tables, while two functions are written by hand: one lets a free description replace the printed
 * payment form, the other guesses a brand from free text by searching for known words. All tables
 * are constant, so calls do not affect one another.
 */
#include "fiscal/enums/payment_codes.h"

#include "fiscal/enums/conversion.h"

namespace tavil::fiscal {

namespace {

using Fp = TfscFormaPagamento;
// Codes are two characters with a leading zero: "01" is fpDinheiro, while "1" has no row. An
// unknown code reads as fpDinheiro with ok false, because that row comes first.
constexpr CodeRow<Fp> kFormaPagamento[] = {
    {"01", Fp::fpDinheiro},
    {"02", Fp::fpCheque},
    {"03", Fp::fpCartaoCredito},
    {"04", Fp::fpCartaoDebito},
    {"05", Fp::fpCreditoLoja},
    {"10", Fp::fpValeAlimentacao},
    {"11", Fp::fpValeRefeicao},
    {"12", Fp::fpValePresente},
    {"13", Fp::fpValeCombustivel},
    {"14", Fp::fpDuplicataMercantil},
    {"15", Fp::fpBoletoBancario},
    {"16", Fp::fpDepositoBancario},
    {"17", Fp::fpPagamentoInstantaneo},
    {"18", Fp::fpTransfBancario},
    {"19", Fp::fpProgramaFidelidade},
    {"90", Fp::fpSemPagamento},
    {"98", Fp::fpRegimeEspecial},
    {"99", Fp::fpOutro},
    {"20", Fp::fpPagamentoInstantaneoEstatico},
    {"21", Fp::fpCreditoEmLojaPorDevolucao},
    {"22", Fp::fpFalhaHardware},
};
// Used for output only. Two pairs are easily mixed up: fpCreditoLoja prints as a store card while
// fpCreditoEmLojaPorDevolucao prints as store credit, and codes "17" and "20" are the dynamic and
// the static form of the same instant payment. The accented letters make this file's encoding part
// of the printed text.
constexpr CodeRow<Fp> kFormaPagamentoDescricao[] = {
    {"Dinheiro", Fp::fpDinheiro},
    {"Cheque", Fp::fpCheque},
    {"Cartão de Crédito", Fp::fpCartaoCredito},
    {"Cartão de Débito", Fp::fpCartaoDebito},
    {"Cartão da Loja (Private Label)", Fp::fpCreditoLoja},
    {"Vale Alimentação", Fp::fpValeAlimentacao},
    {"Vale Refeição", Fp::fpValeRefeicao},
    {"Vale Presente", Fp::fpValePresente},
    {"Vale Combustível", Fp::fpValeCombustivel},
    {"Duplicata Mercantil", Fp::fpDuplicataMercantil},
    {"Boleto Bancário", Fp::fpBoletoBancario},
    {"Deposito Bancário", Fp::fpDepositoBancario},
    {"Pagamento Instantâneo (PIX) - Dinâmico", Fp::fpPagamentoInstantaneo},
    {"Transferência Bancária", Fp::fpTransfBancario},
    {"Programa Fidelidade", Fp::fpProgramaFidelidade},
    {"Sem Pagamento", Fp::fpSemPagamento},
    {"Regime Especial NFF", Fp::fpRegimeEspecial},
    {"Outro", Fp::fpOutro},
    {"Pagamento Instantâneo (PIX) - Estático", Fp::fpPagamentoInstantaneoEstatico},
    {"Crédito em Loja", Fp::fpCreditoEmLojaPorDevolucao},
    {"Falha de hardware do sistema emissor", Fp::fpFalhaHardware},
};

using Bc = TfscBandeiraCartao;
// Up to "27" the code is the numeric value plus one; bcOutros breaks the pattern, being 27 but
// "99". The empty row closes the table so that a missing brand reads as bcNaoInformado, while an
// unknown code such as "50" gives the first row, bcVisa, with ok false.
constexpr CodeRow<Bc> kBandeiraCartao[] = {
    {"01", Bc::bcVisa},        {"02", Bc::bcMasterCard}, {"03", Bc::bcAmericanExpress},
    {"04", Bc::bcSorocred},    {"05", Bc::bcDinersClub}, {"06", Bc::bcElo},
    {"07", Bc::bcHipercard},   {"08", Bc::bcAura},       {"09", Bc::bcCabal},
    {"10", Bc::bcAlelo},       {"11", Bc::bcBanesCard},  {"12", Bc::bcCalCard},
    {"13", Bc::bcCredz},       {"14", Bc::bcDiscover},   {"15", Bc::bcGoodCard},
    {"16", Bc::bcGreenCard},   {"17", Bc::bcHiper},      {"18", Bc::bcJcB},
    {"19", Bc::bcMais},        {"20", Bc::bcMaxVan},     {"21", Bc::bcPolicard},
    {"22", Bc::bcRedeCompras}, {"23", Bc::bcSodexo},     {"24", Bc::bcValeCard},
    {"25", Bc::bcVerocheque},  {"26", Bc::bcVR},         {"27", Bc::bcTicket},
    {"99", Bc::bcOutros},      {"", Bc::bcNaoInformado},
};
// bcNaoInformado has a code but no printed name, so it has no row here.
constexpr CodeRow<Bc> kBandeiraCartaoDescricao[] = {
    {"Visa", Bc::bcVisa},
    {"MasterCard", Bc::bcMasterCard},
    {"AmericanExpress", Bc::bcAmericanExpress},
    {"Sorocred", Bc::bcSorocred},
    {"Diners Club", Bc::bcDinersClub},
    {"Elo", Bc::bcElo},
    {"Hipercard", Bc::bcHipercard},
    {"Aura", Bc::bcAura},
    {"Cabal", Bc::bcCabal},
    {"Alelo", Bc::bcAlelo},
    {"BanesCard", Bc::bcBanesCard},
    {"CalCard", Bc::bcCalCard},
    {"Credz", Bc::bcCredz},
    {"Discover", Bc::bcDiscover},
    {"GoodCard", Bc::bcGoodCard},
    {"GreenCard", Bc::bcGreenCard},
    {"Hiper", Bc::bcHiper},
    {"JcB", Bc::bcJcB},
    {"Mais", Bc::bcMais},
    {"MaxVan", Bc::bcMaxVan},
    {"Policard", Bc::bcPolicard},
    {"RedeCompras", Bc::bcRedeCompras},
    {"Sodexo", Bc::bcSodexo},
    {"ValeCard", Bc::bcValeCard},
    {"Verocheque", Bc::bcVerocheque},
    {"VR", Bc::bcVR},
    {"Ticket", Bc::bcTicket},
    {"Outros", Bc::bcOutros},
};

using Ti = TtpIntegra;
// The empty row comes first, so both a missing and an unknown code read as tiNaoInformado, the
// latter with ok false.
constexpr CodeRow<Ti> kTpIntegra[] = {
    {"", Ti::tiNaoInformado}, {"1", Ti::tiPagIntegrado}, {"2", Ti::tiPagNaoIntegrado}};

} // namespace

TAVIL_FISCAL_CONVERSAO(TfscFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento, kFormaPagamento)

QString FormaPagamentoToDescricao(TfscFormaPagamento valor, const QString &xPag)
{
    // Only fpOutro looks at xPag: fpDinheiro with "abc" still prints "Dinheiro", and fpOutro with
    // an empty xPag falls through to "Outro". The text is not trimmed, so a description made of
    // spaces is returned as it is.
    if (valor == TfscFormaPagamento::fpOutro && !xPag.isEmpty())
        return xPag;
    return EnumToTexto(valor, kFormaPagamentoDescricao);
}

TAVIL_FISCAL_CONVERSAO(TfscBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao, kBandeiraCartao)

TAVIL_FISCAL_TEXTO(TfscBandeiraCartao, BandeiraCartaoToDescricao, kBandeiraCartaoDescricao)

TAVIL_FISCAL_CONVERSAO(TtpIntegra, TpIntegraToStr, StrToTpIntegra, kTpIntegra)

TfscBandeiraCartao BandeiraCartaoPorNome(const QString &nome)
{
    using B = TfscBandeiraCartao;
    struct Palavra
    {
        // Must be lower-case, since only the searched name is lowered and the comparison is
        // case-sensitive, and must be Latin-1 because it is wrapped in QLatin1String.
        const char *texto;
        TfscBandeiraCartao bandeira;
    };
    // Searched in this order: "visa" before "elo" (Visa Electron), "alelo" before "elo", "hipercard"
    // before "hiper".
    static constexpr Palavra palavras[] = {
        {"visa", B::bcVisa},
        {"mastercard", B::bcMasterCard},
        {"american", B::bcAmericanExpress},
        {"sorocred", B::bcSorocred},
        {"diners", B::bcDinersClub},
        {"alelo", B::bcAlelo},
        {"elo", B::bcElo},
        {"hipercard", B::bcHipercard},
        {"aura", B::bcAura},
        {"cabal", B::bcCabal},
        {"banescard", B::bcBanesCard},
        {"calcard", B::bcCalCard},
        {"credz", B::bcCredz},
        {"discover", B::bcDiscover},
        {"goodcard", B::bcGoodCard},
        {"greencard", B::bcGreenCard},
        {"hiper", B::bcHiper},
        {"jcb", B::bcJcB},
        {"mais", B::bcMais},
        {"maxvan", B::bcMaxVan},
        {"policard", B::bcPolicard},
        {"redecompras", B::bcRedeCompras},
        {"sodexo", B::bcSodexo},
        {"valecard", B::bcValeCard},
        {"verocheque", B::bcVerocheque},
        {"vr", B::bcVR},
        {"ticket", B::bcTicket},
    };
    // Trimming serves this test alone; the search below runs on the untrimmed name. A blank name
    // gives bcOutros, not bcNaoInformado.
    if (nome.trimmed().isEmpty())
        return B::bcOutros;
    const QString minusculo = nome.toLower();
    // The first word contained in the name wins, wherever it stands. "Cartao ALELO" becomes
    // "cartao alelo" and stops at "alelo", before "elo" could match inside it. A new word
    // therefore has to precede any shorter word it contains. Inner spaces count: "master card"
    // does not contain "mastercard" and ends as bcOutros.
    for (const Palavra &p : palavras) {
        if (minusculo.contains(QLatin1String(p.texto)))
            return p.bandeira;
    }
    return B::bcOutros;
}

} // namespace tavil::fiscal
