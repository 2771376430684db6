/*
 * Describes the CNAB 400 header, trailer and return detail as constant tables, then locates fields
 * and builds text from them. Padrao400 picks the table, and the lookups and builders go through
 * it, so changing a row moves the columns for writers and readers alike. Registro400 walks a table
 * and asks a callback for each field's value. Trailer400 is that walk with the sequence filled in,
 * while Abertura400 joins the header's first fields itself. No state is kept between calls.
 */
#include "backoffice/finance/banks/febraban400.h"

#include <stdexcept>
#include <string>

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;

namespace {

// Rows stay in position order with no gap, each starting where the one before ends: 1 + 1 + 7 + 2
// + 15 gives the 26 columns of the opening, and the sequence closes the record at 400. The
// operation literals are a remittance's; Abertura400 replaces them for a return.
constexpr TCampoPadrao400 kHeader[] = {
    {1, 1, TTipoFixo::Numero, u"0", TDado400::TipoRegistro},
    {2, 1, TTipoFixo::Numero, u"1", TDado400::Operacao},
    {3, 7, TTipoFixo::Texto, u"REMESSA", TDado400::LiteralOperacao},
    {10, 2, TTipoFixo::Numero, u"01", TDado400::Servico},
    {12, 15, TTipoFixo::Texto, u"COBRANCA"},
    {27, 20, TTipoFixo::Texto, nullptr, TDado400::CodigoEmpresa},
    {47, 30, TTipoFixo::Texto, nullptr, TDado400::NomeEmpresa},
    {77, 3, TTipoFixo::Numero, nullptr, TDado400::Banco},
    {80, 15, TTipoFixo::Texto, nullptr, TDado400::NomeBanco},
    {95, 6, TTipoFixo::Data, u"ddmmyy", TDado400::DataGravacao},
    {101, 294, TTipoFixo::Texto}, // each bank's own
    {395, 6, TTipoFixo::Numero, nullptr, TDado400::Sequencia},
};

// The blank field runs from 2 to 394, right up to the sequence at 395.
constexpr TCampoPadrao400 kTrailer[] = {
    {1, 1, TTipoFixo::Numero, u"9", TDado400::TipoRegistro},
    {2, 393, TTipoFixo::Texto},
    {395, 6, TTipoFixo::Numero, nullptr, TDado400::Sequencia},
};

// A return's title: the company, the numbers of both sides, the movement and its date, the due date and
// the amounts, who collected it, the credit and the reasons of a refusal.
constexpr TCampoPadrao400 kDetalheRetorno[] = {
    {1, 1, TTipoFixo::Numero, u"1", TDado400::TipoRegistro},
    {2, 2, TTipoFixo::Numero, nullptr, TDado400::TipoInscricao},
    {4, 14, TTipoFixo::Numero, nullptr, TDado400::Inscricao},
    {18, 3, TTipoFixo::Numero},
    {21, 17, TTipoFixo::Texto, nullptr, TDado400::IdentificacaoEmpresa},
    {38, 25, TTipoFixo::Texto, nullptr, TDado400::UsoEmpresa},
    {63, 8, TTipoFixo::Numero}, // the bank's use
    {71, 12, TTipoFixo::Texto, nullptr, TDado400::NossoNumero},
    {83, 10, TTipoFixo::Numero}, // the bank's use
    {93, 12, TTipoFixo::Numero},
    {105, 1, TTipoFixo::Texto}, // the credit's sharing
    {106, 2, TTipoFixo::Numero},
    {108, 1, TTipoFixo::Texto, nullptr, TDado400::Carteira},
    {109, 2, TTipoFixo::Texto, nullptr, TDado400::Ocorrencia},
    {111, 6, TTipoFixo::Data, u"ddmmyy", TDado400::DataOcorrencia},
    {117, 10, TTipoFixo::Texto, nullptr, TDado400::NumeroDocumento},
    {127, 20, TTipoFixo::Texto}, // the bank's number again
    {147, 6, TTipoFixo::Data, u"ddmmyy", TDado400::Vencimento},
    {153, 13, TTipoFixo::Valor, nullptr, TDado400::ValorTitulo},
    {166, 3, TTipoFixo::Numero}, // the collecting bank and agency, the document's kind
    {169, 5, TTipoFixo::Numero},
    {174, 2, TTipoFixo::Texto},
    {176, 13, TTipoFixo::Valor}, // the fee, other expenses, the operation's interest
    {189, 13, TTipoFixo::Valor},
    {202, 13, TTipoFixo::Valor},
    {215, 13, TTipoFixo::Valor, nullptr, TDado400::ValorIOF},
    {228, 13, TTipoFixo::Valor, nullptr, TDado400::ValorAbatimento},
    {241, 13, TTipoFixo::Valor, nullptr, TDado400::ValorDesconto},
    {254, 13, TTipoFixo::Valor, nullptr, TDado400::ValorPago},
    {267, 13, TTipoFixo::Valor, nullptr, TDado400::ValorJuros},
    {280, 13, TTipoFixo::Valor, nullptr, TDado400::OutrosCreditos},
    {293, 2, TTipoFixo::Texto},
    {295, 1, TTipoFixo::Texto},           // the reason
    {296, 6, TTipoFixo::Data, u"ddmmyy"}, // the credit's date
    {302, 3, TTipoFixo::Texto},           // the payment's origin
    {305, 10, TTipoFixo::Texto},
    {315, 4, TTipoFixo::Texto}, // the cheque
    {319, 10, TTipoFixo::Texto, nullptr, TDado400::MotivosRejeicao},
    {329, 40, TTipoFixo::Texto},
    {369, 2, TTipoFixo::Texto},  // the notary's office
    {371, 10, TTipoFixo::Texto}, // its protocol
    {381, 14, TTipoFixo::Texto},
    {395, 6, TTipoFixo::Numero, nullptr, TDado400::Sequencia},
};

} // namespace

std::span<const TCampoPadrao400> Padrao400(TRegistro400 registro)
{
    switch (registro) {
    case TRegistro400::Header:
        return kHeader;
    case TRegistro400::Trailer:
        return kTrailer;
    case TRegistro400::DetalheRetorno:
        return kDetalheRetorno;
    }
    // Each enumerator returns above, so only a value outside the enum gets here; a new record kind
    // needs its own case.
    throw std::logic_error("registro CNAB 400 sem tabela padrão");
}

TCampoFixo Campo400(TRegistro400 registro, TDado400 dado)
{
    // The first match wins, and TDado400::Nenhum matches unnamed rows: in the header it would give
    // position 12, width 15.
    if (const std::optional<TCampoFixo> campo = CampoPadrao(Padrao400(registro), dado))
        return *campo;
    throw std::logic_error("registro CNAB 400 sem o campo " + std::to_string(int(dado)));
}

QString Literal400(TRegistro400 registro, TDado400 dado)
{
    // A date row's pattern counts as its literal, so asking for the header's DataGravacao yields
    // "ddmmyy", not a date.
    for (const TCampoPadrao400 &campo : Padrao400(registro))
        if (campo.Dado == dado && campo.Literal)
            return QString::fromUtf16(campo.Literal);
    throw std::logic_error("registro CNAB 400 sem texto fixo no campo " + std::to_string(int(dado)));
}

QString Vazio400(const TCampoPadrao400 &campo)
{
    // Abertura400 joins these values without a record to place them in, so the width matters here:
    // the 8 letters of COBRANCA have to fill 15 columns.
    return VazioFixo(campo.Tipo, campo.Tamanho, campo.Literal);
}

QString Registro400(TRegistro400 registro, const std::function<QString(const TCampoPadrao400 &)> &valor)
{
    TRegistroFixo r(400);
    for (const TCampoPadrao400 &campo : Padrao400(registro)) {
        // The callback is asked for the unnamed fields too, so it needs an answer for
        // TDado400::Nenhum, usually Vazio400.
        r.campo(campo.Posicao, campo.Tamanho, valor(campo));
    }
    return r.linha();
}

QString Abertura400(bool retorno)
{
    QString abertura;
    for (const TCampoPadrao400 &campo : Padrao400(TRegistro400::Header)) {
        // Stopping at the first field past 26 relies on the table's order; the next one, the
        // company's code, starts at 27.
        if (campo.Posicao > 26)
            break;
        // Both replacements are as wide as the fields they fill, one digit and seven letters, so
        // the later columns do not shift.
        if (retorno && campo.Dado == TDado400::Operacao)
            abertura += u"2"_s;
        else if (retorno && campo.Dado == TDado400::LiteralOperacao)
            abertura += u"RETORNO"_s;
        else
            abertura += Vazio400(campo);
    }
    return abertura;
}

QString Trailer400(int sequencia)
{
    return Registro400(TRegistro400::Trailer, [&](const TCampoPadrao400 &campo) {
        // Sequence 3 ends the record with "000003", its width coming from the table.
        return campo.Dado == TDado400::Sequencia ? F(sequencia, campo.Tamanho) : Vazio400(campo);
    });
}

} // namespace tavil::backoffice::bankfiles
