#include "backoffice/finance/receivables/retorno/bancos_retorno.h"

#include <stdexcept>
#include <string>

#include "backoffice/finance/bankfiles/cnab/febraban240.h"
#include "backoffice/finance/bankfiles/cnab/febraban400.h"

namespace tavil::backoffice::retorno {

namespace bf = bankfiles;

namespace {

void confere(const char *banco, TCampoFixo campo, TCampoFixo dentro, const char *nome)
{
    if (!campo.Dentro(dentro))
        throw std::logic_error(std::string("banco ") + banco + ": " + nome + " (" +
                               std::to_string(campo.Posicao) + ", " + std::to_string(campo.Tamanho) +
                               ") fora de " + std::to_string(dentro.Posicao) + "-" +
                               std::to_string(dentro.Fim()));
}

// The table, each row checked.
template <class TBanco>
std::vector<TBanco> conferidos(std::vector<TBanco> bancos, void (*confere)(const TBanco &))
{
    for (const TBanco &b : bancos)
        confere(b);
    return bancos;
}

} // namespace

void ConfereBanco400(const TBanco400 &b)
{
    const TCampoFixo codigoEmpresa = bf::Campo400(bf::TRegistro400::Header, bf::TDado400::CodigoEmpresa);
    confere(b.codigo, b.agencia, codigoEmpresa, "agência do cabeçalho");
    confere(b.codigo, b.conta, codigoEmpresa, "conta do cabeçalho");
    confere(b.codigo, b.documento, bf::kRegistro400, "documento");
    confere(b.codigo, b.nossoNumero, bf::kRegistro400, "nosso número");
    confere(b.codigo, b.alternativo, bf::kRegistro400, "segundo campo do documento");
}

void ConfereBanco240(const TBanco240 &b)
{
    confere(b.codigo, b.nossoNumero, bf::Campo240(bf::TRegistro240::SegmentoT, bf::TDado240::NossoNumero),
            "nosso número");
}

// The settlement codes each bank's CNAB 400 layout lists at the movement field, its confirmed entry, and
// where its detail gives the document and the nosso número.
const std::vector<TBanco400> &Bancos400()
{
    using enum TDocumento400;
    static const TCampoFixo numeroDocumento =
        bf::Campo400(bf::TRegistro400::DetalheRetorno, bf::TDado400::NumeroDocumento);
    static const std::vector<TBanco400> b = conferidos<TBanco400>(
        {
            // 06 normal, 07 by account, 08 by balance, 17 at the notary's
            {"033",
             "Banco Santander",
             "Cred Cobrança SANTANDER",
             {"06", "07", "08", "17"},
             {"02"},
             true,
             {38, 12},
             OuNossoNumero,
             {},
             {63, 7}},
            // 06 normal, 08 at the notary's; the agency and account of its header for the account's
            // description
            {"341",
             "Banco Itaú",
             "Cred Cobrança ITAÚ",
             {"06", "08"},
             {"02"},
             true,
             {38, 12},
             BuscaTresFormas,
             {83, 11},
             {83, 12},
             true,
             true,
             true,
             {27, 4},
             {31, 8}},
            // 05 without registration, 06 normal, 07 by account or partial, 08 by balance, 15 at the notary's
            {"001",
             "Banco do Brasil",
             "Cred Cobrança B.BRASIL",
             {"05", "06", "07", "08", "15"},
             {"02"},
             false,
             {39, 25},
             Campo,
             {},
             {}},
            // 21 settlement, 22 at the notary's; 01 the confirmed entry
            {"104",
             "CEF",
             "Cred Cobrança CEF",
             {"21", "22"},
             {"01"},
             false,
             numeroDocumento,
             OuCampoCEF,
             {},
             {63, 11}},
            // 06 normal, 15 at the notary's, 16 paid by cheque, 17 after a write-off or without registration
            {"237",
             "BRADESCO",
             "Cred Cobrança Bradesco",
             {"06", "15", "16", "17"},
             {"02"},
             false,
             {51, 12},
             Campo,
             {},
             {}},
            {"004",
             "Banco do Nordeste",
             "Cred Cobrança B.NORDESTE",
             {"05", "06", "15"},
             {"02"},
             false,
             numeroDocumento,
             BuscaNossoNumero,
             {63, 8},
             {}},
            {"422",
             "Banco Safra",
             "Cred Cobrança B.SAFRA",
             {"05", "06", "15"},
             {"02"},
             false,
             numeroDocumento,
             Campo,
             {63, 8},
             {}},
            {"136",
             "Banco Unicred",
             "Cred Cobrança B.UNICRED",
             {"07", "06", "01"},
             {"02"},
             false,
             {280, 26},
             Campo,
             {46, 17},
             {}},
        },
        ConfereBanco400);
    return b;
}

const std::vector<TBanco240> &Bancos240()
{
    static const std::vector<TBanco240> b = conferidos<TBanco240>(
        {
            {"104", "CEF", "Cred Cobrança CEF", {42, 15}, 12, false, false, false, false},
            {"033", "Banco Santander", "Cred Cobrança SANTANDER", {}, 0, false, false, false, false},
            {"756", "SICOOB", "Cred Cobrança SICOOB", {40, 8}, 0, false, false, false, false},
            {"748", nullptr, nullptr, {38, 9}, 0, false, false, false, false},
            {"085", nullptr, nullptr, {38, 17}, 0, true, false, false, false},
            {"041", nullptr, nullptr, {38, 20}, 0, false, true, false, true},
            {"001", nullptr, nullptr, {}, 0, false, true, true, false},
        },
        ConfereBanco240);
    return b;
}

} // namespace tavil::backoffice::retorno
