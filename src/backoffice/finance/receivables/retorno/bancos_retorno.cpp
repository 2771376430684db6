/*
 * Builds the per-bank tables of field positions for the CNAB 400 and CNAB 240 returns out of the
 * list of registered banks. Bancos400 and Bancos240 each run that list through conferidos, which
 * passes a row to the matching ConfereBanco function before copying it. A field outside its bounds
 * throws before the table exists, so a caller gets either a whole, checked table or an exception.
 */
#include "backoffice/finance/receivables/retorno/bancos_retorno.h"

#include <stdexcept>
#include <string>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/tabela_bancos.h"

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

// The rows of every registered bank's file that hold one, in the order of the bank codes, each checked.
template <class TRetorno>
std::vector<TRetorno> conferidos(const TRetorno *bankfiles::TBanco::*linha, void (*confere)(const TRetorno &))
{
    std::vector<TRetorno> r;
    // The member pointer selects which kind of row to take, so one loop serves both tables. A bank
    // with a null pointer there has no file of that kind and is left out.
    for (const bankfiles::TBanco *b : bankfiles::Bancos())
        if (const TRetorno *l = b->*linha) {
            confere(*l);
            r.push_back(*l);
        }
    return r;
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

const std::vector<TBanco400> &Bancos400()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. If the check throws, the static stays uninitialised and the next call builds
    // and checks again.
    static const std::vector<TBanco400> b = conferidos(&bankfiles::TBanco::Retorno400, ConfereBanco400);
    return b;
}

const std::vector<TBanco240> &Bancos240()
{
    static const std::vector<TBanco240> b = conferidos(&bankfiles::TBanco::Retorno240, ConfereBanco240);
    return b;
}

} // namespace tavil::backoffice::retorno
