/*
 * Builds each CNAB 240 record in two layers: a frame with the bank, batch and record kind, then a
 * body of fields laid over it from a table. The standard bodies sit in the tables below, and
 * TCorpo240 merges one of them with a bank's differences and checks that the result fills the
 * record to position 240. The overloads without `corpo` take these merged bodies from the profile
 * and pass them to the general writers. Segments Q and S follow another path, since their bodies
 * are assembled on the call from the profile's sources or the title's messages. Values come from
 * the context, and no function here keeps state between records.
 */
#include "backoffice/finance/boleto/engine/layouts/registros_febraban240.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "backoffice/finance/bankfiles/cnab/febraban240.h"
#include "backoffice/finance/boleto/engine/layouts/fontes_registro.h"

namespace tavil::backoffice::boleto {

namespace {

// FEBRABAN's bodies from position 18, with the sources the banks read alike; a bank's profile says only what
// its file writes otherwise.
constexpr TCampoRegistro PadraoSegmentoP[] = {
    {18, 5, TTipoCampo::Texto, nullptr, fontes::agencia5},       // the account's agency
    {23, 1, TTipoCampo::Texto},                                  // its digit
    {24, 12, TTipoCampo::Texto, nullptr, fontes::contaGuardada}, // the account
    {36, 1, TTipoCampo::Texto, nullptr, fontes::contaDigito},    // its digit
    {37, 1, TTipoCampo::Texto},                                  // the agency and account digit
    {38, 20, TTipoCampo::Texto},                                 // the nosso número: the bank's own
    {58, 1, TTipoCampo::Texto},                                  // the wallet
    {59, 1, TTipoCampo::Texto, u"1"},                            // registered
    {60, 1, TTipoCampo::Texto},                                  // the document kind
    {61, 1, TTipoCampo::Texto},                                  // who issues the boleto
    {62, 1, TTipoCampo::Texto, nullptr, fontes::distribuicao},   // who delivers it
    {63, 15, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {78, 8, TTipoCampo::Data, u"ddmmyyyy", fontes::vencimento},
    {86, 15, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {101, 5, TTipoCampo::Texto, u"00000"}, // the collecting agency
    {106, 1, TTipoCampo::Texto},           // its digit
    {107, 2, TTipoCampo::Texto},           // the title's kind
    {109, 1, TTipoCampo::Texto, nullptr, fontes::aceite},
    {110, 8, TTipoCampo::Data, u"ddmmyyyy", fontes::dataDocumento},
    {118, 1, TTipoCampo::Texto}, // interest: code, date, amount
    {119, 8, TTipoCampo::Numero},
    {127, 15, TTipoCampo::Numero},
    {142, 1, TTipoCampo::Texto}, // discount: code, date, amount
    {143, 8, TTipoCampo::Numero},
    {151, 15, TTipoCampo::Valor, nullptr, fontes::valorDesconto},
    {166, 15, TTipoCampo::Valor, nullptr, fontes::valorIOF},
    {181, 15, TTipoCampo::Valor, nullptr, fontes::valorAbatimento},
    {196, 25, TTipoCampo::Texto, nullptr, fontes::seuNumero},
    {221, 1, TTipoCampo::Texto}, // protest: code, days
    {222, 2, TTipoCampo::Numero},
    {224, 1, TTipoCampo::Texto}, // write-off: code, days
    {225, 3, TTipoCampo::Numero},
    {228, 2, TTipoCampo::Texto, u"09"}, // the currency: real
    {230, 10, TTipoCampo::Numero},      // the credit contract
    {240, 1, TTipoCampo::Texto},
};

// Both extra discounts default to code "0" with no date or amount source, while the fine's code at
// 66 has no default value. A bank that sends a fine replaces 66, 67 and 75 together, so that code,
// date and amount agree.
constexpr TCampoRegistro PadraoSegmentoR[] = {
    {18, 1, TTipoCampo::Texto, u"0"}, // second discount: code, date, amount
    {19, 8, TTipoCampo::Numero},
    {27, 15, TTipoCampo::Numero},
    {42, 1, TTipoCampo::Texto, u"0"}, // third discount
    {43, 8, TTipoCampo::Numero},
    {51, 15, TTipoCampo::Numero},
    {66, 1, TTipoCampo::Texto}, // fine: code, date, amount
    {67, 8, TTipoCampo::Numero},
    {75, 15, TTipoCampo::Numero},
    {90, 10, TTipoCampo::Texto}, // information to the payer
    {100, 40, TTipoCampo::Texto, nullptr, fontes::mensagem1},
    {140, 40, TTipoCampo::Texto, nullptr, fontes::mensagem2},
    {180, 20, TTipoCampo::Texto},
    {200, 8, TTipoCampo::Numero}, // the payer's debit account
    {208, 3, TTipoCampo::Numero},
    {211, 5, TTipoCampo::Numero},
    {216, 1, TTipoCampo::Texto},
    {217, 12, TTipoCampo::Numero},
    {229, 1, TTipoCampo::Texto},
    {230, 1, TTipoCampo::Texto},
    {231, 1, TTipoCampo::Texto},
    {232, 9, TTipoCampo::Texto},
};

// Each kind of collection is a count of 6 followed by a total of 17, so the total at 30 belongs to
// the simple collection whose count is at 24, and 47 opens the bound one (24 + 6 = 30, 30 + 17 =
// 47). No count or total has a source here; a bank that reports them supplies these fields as
// differences.
constexpr TCampoRegistro PadraoTrailerLote[] = {
    {18, 6, TTipoCampo::Numero},                               // the batch's records
    {24, 6, TTipoCampo::Numero},                               // simple collection: titles, total
    {30, 17, TTipoCampo::Numero}, {47, 6, TTipoCampo::Numero}, // bound collection
    {53, 17, TTipoCampo::Numero}, {70, 6, TTipoCampo::Numero}, // pledged collection
    {76, 17, TTipoCampo::Numero}, {93, 6, TTipoCampo::Numero}, // discounted collection
    {99, 17, TTipoCampo::Numero}, {116, 125, TTipoCampo::Texto},
};

// The literal batch count agrees with the batch number 0001 written by TrailerLote240. A file with
// more batches would need both changed. The record count at 24 has no source, so it too comes from
// the bank's differences.
constexpr TCampoRegistro PadraoTrailerArquivo[] = {
    {18, 6, TTipoCampo::Texto, u"000001"}, // one batch
    {24, 6, TTipoCampo::Numero},           // the file's records
    {30, 6, TTipoCampo::Numero},           // accounts to reconcile
    {36, 205, TTipoCampo::Texto},
};

// The account is written here as a number from fontes::conta, whereas segment P writes it as text
// from fontes::contaGuardada. A change to how the account is formatted therefore has to be
// considered for both sources.
constexpr TCampoRegistro PadraoHeaderArquivo[] = {
    {18, 1, TTipoCampo::Texto, nullptr, fontes::inscricaoCedente},
    {19, 14, TTipoCampo::Numero, nullptr, fontes::cnpjCpfCedente},
    {33, 20, TTipoCampo::Texto}, // the agreement
    {53, 5, TTipoCampo::Texto, nullptr, fontes::agencia5},
    {58, 1, TTipoCampo::Texto},
    {59, 12, TTipoCampo::Numero, nullptr, fontes::conta},
    {71, 1, TTipoCampo::Texto},
    {72, 1, TTipoCampo::Texto},
    {73, 30, TTipoCampo::Texto, nullptr, fontes::nomeCedente},
    {103, 30, TTipoCampo::Texto}, // the bank's name: the bank's own
    {133, 10, TTipoCampo::Texto},
    {143, 1, TTipoCampo::Texto, u"1"}, // a remittance
    {144, 8, TTipoCampo::Data, u"ddmmyyyy", fontes::agora},
    {152, 6, TTipoCampo::Data, u"hhnnss", fontes::agora},
    {158, 6, TTipoCampo::Numero, nullptr, fontes::numeroRemessa},
    {164, 3, TTipoCampo::Numero, nullptr, fontes::versaoArquivo},
    {167, 5, TTipoCampo::Texto, u"00000"}, // the recording density
    {172, 20, TTipoCampo::Texto},          // reserved to the bank
    {192, 20, TTipoCampo::Texto},          // reserved to the company
    {212, 29, TTipoCampo::Texto},
};

// This body starts at 9, not 18, because the batch header uses positions 9 to 17 for its own
// operation, service and version. The inscription number takes 15 positions against 14 in the file
// header, which moves the agreement, agency, account and name one position to the right (the
// agency is at 54 instead of 53).
constexpr TCampoRegistro PadraoHeaderLote[] = {
    {9, 1, TTipoCampo::Texto, u"R"},   // a remittance
    {10, 2, TTipoCampo::Texto, u"01"}, // of collection
    {12, 2, TTipoCampo::Texto},
    {14, 3, TTipoCampo::Numero, nullptr, fontes::versaoLote},
    {17, 1, TTipoCampo::Texto},
    {18, 1, TTipoCampo::Texto, nullptr, fontes::inscricaoCedente},
    {19, 15, TTipoCampo::Numero, nullptr, fontes::cnpjCpfCedente},
    {34, 20, TTipoCampo::Texto},
    {54, 5, TTipoCampo::Texto, nullptr, fontes::agencia5},
    {59, 1, TTipoCampo::Texto},
    {60, 12, TTipoCampo::Numero, nullptr, fontes::conta},
    {72, 1, TTipoCampo::Texto},
    {73, 1, TTipoCampo::Texto},
    {74, 30, TTipoCampo::Texto, nullptr, fontes::nomeCedente},
    {104, 80, TTipoCampo::Texto}, // the two messages
    {184, 8, TTipoCampo::Numero, nullptr, fontes::numeroRemessa},
    {192, 8, TTipoCampo::Data, u"ddmmyyyy", fontes::agora},
    {200, 8, TTipoCampo::Numero}, // the credit date
    {208, 33, TTipoCampo::Texto},
};

// Segments Q and S have no table because SegmentoQ240 and SegmentoS240 assemble their bodies
// themselves. The returned span points at a table with static storage, so it stays valid after the
// call. A record kind added without a case here ends in the exception.
std::span<const TCampoRegistro> padrao(TRegistro240 registro)
{
    switch (registro) {
    case TRegistro240::SegmentoP:
        return PadraoSegmentoP;
    case TRegistro240::SegmentoR:
        return PadraoSegmentoR;
    case TRegistro240::TrailerLote:
        return PadraoTrailerLote;
    case TRegistro240::TrailerArquivo:
        return PadraoTrailerArquivo;
    case TRegistro240::HeaderArquivo:
        return PadraoHeaderArquivo;
    case TRegistro240::HeaderLote:
        return PadraoHeaderLote;
    }
    throw std::logic_error("registro CNAB 240 sem corpo padrão");
}

// Ranges are half open, so neighbours don't count as overlapping: {18, 5} ends before 23 and
// leaves {23, 1} alone, while {18, 6} would collide with it.
bool sobrepoe(const TCampoRegistro &a, const TCampoRegistro &b)
{
    return a.Posicao < b.Posicao + b.Tamanho && b.Posicao < a.Posicao + a.Tamanho;
}

QString banco(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    return ValorCampo(perfil.Banco, contexto);
}

// Positions 1-17 of a detail segment, written by FEBRABAN's frame.
bankfiles::TRegistroFixo molduraSegmento(const TPerfilFebraban240 &perfil, const char16_t *letra,
                                         TFonteCampo sequencia, const TContextoRegistro &contexto)
{
    // The temporary fields exist to give ValorCampo a type and a width: the sequence is a number
    // of 5, the movement a text of 2. MolduraSegmento240 receives the resulting texts and puts
    // them in place.
    return bankfiles::MolduraSegmento240(
        banco(perfil, contexto), ValorCampo({9, 5, TTipoCampo::Numero, nullptr, sequencia}, contexto),
        QString::fromUtf16(letra),
        ValorCampo({16, 2, TTipoCampo::Texto, nullptr, perfil.Movimento}, contexto));
}

// Serves the file header and both trailers, which differ in batch and kind but share a body that
// begins at 18. The frame comes first because MontaCampos writes the fields into that same record.
QString moldura0a9(const TPerfilFebraban240 &perfil, const char16_t *lote, const char16_t *tipo,
                   std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    bankfiles::TRegistroFixo r =
        bankfiles::Moldura240(banco(perfil, contexto), QString::fromUtf16(lote), QString::fromUtf16(tipo));
    MontaCampos(r, corpo, contexto);
    return r.linha();
}

} // namespace

// A bank's difference replaces every standard field it touches, even if it covers just part of it,
// so the differences must fill the whole space of the fields they displace. Given {38, 8} alone,
// segment P loses its {38, 20}; the next field is then at 58 where 46 is expected, and
// construction throws. Splitting 38 to 57 into several fields works as long as they add up to 20.
TCorpo240::TCorpo240(TRegistro240 registro, std::span<const TCampoRegistro> diferencas)
    : fCampos(diferencas.begin(), diferencas.end())
{
    for (const TCampoRegistro &campo : padrao(registro)) {
        if (std::none_of(diferencas.begin(), diferencas.end(),
                         [&](const TCampoRegistro &d) { return sobrepoe(campo, d); }))
            fCampos.push_back(campo);
    }
    // The differences were put in first, so the fields are out of order until here; the check
    // below walks them by position and needs them sorted.
    std::sort(fCampos.begin(), fCampos.end(),
              [](const TCampoRegistro &a, const TCampoRegistro &b) { return a.Posicao < b.Posicao; });
    // `proxima` is the first position not yet covered. A later start means a gap and an earlier
    // one an overlap, which also catches two differences that collide with each other. The last
    // field must leave it at 241, one past the record's end.
    int proxima = registro == TRegistro240::HeaderLote ? 9 : 18;
    for (const TCampoRegistro &campo : fCampos) {
        if (campo.Posicao != proxima)
            throw std::logic_error("corpo CNAB 240 com lacuna ou sobreposição na posição " +
                                   std::to_string(campo.Posicao));
        proxima += campo.Tamanho;
    }
    if (proxima != 241)
        throw std::logic_error("corpo CNAB 240 que não termina na posição 240");
}

QString HeaderArquivo240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                         const TContextoRegistro &contexto)
{
    return moldura0a9(perfil, u"0000", u"0", corpo, contexto);
}

// The frame has its own function because the batch header's positions 9 to 17 belong to `corpo`;
// moldura0a9 expects a body from 18.
QString HeaderLote240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                      const TContextoRegistro &contexto)
{
    bankfiles::TRegistroFixo r = bankfiles::MolduraHeaderLote240(banco(perfil, contexto));
    MontaCampos(r, corpo, contexto);
    return r.linha();
}

QString Segmento240(const TPerfilFebraban240 &perfil, const char16_t *letra, TFonteCampo sequencia,
                    std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    bankfiles::TRegistroFixo r = molduraSegmento(perfil, letra, sequencia, contexto);
    MontaCampos(r, corpo, contexto);
    return r.linha();
}

QString SegmentoQ240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto)
{
    const TSacadoSegmentoQ &s = perfil.SacadoQ;
    // The table is built on each call because most of its sources come from the profile. The
    // document and the state use shared sources, so a bank can't vary them through the profile.
    // The fields run without a gap from 18 to 153, and the guarantor's data follows.
    const TCampoRegistro sacado[] = {
        {18, 1, TTipoCampo::Texto, nullptr, s.Inscricao},
        {19, 15, TTipoCampo::Numero, nullptr, fontes::cnpjCpfSacado},
        {34, 40, TTipoCampo::Texto, nullptr, s.Nome},
        {74, 40, TTipoCampo::Texto, nullptr, s.Endereco},
        {114, 15, TTipoCampo::Texto, nullptr, s.Bairro},
        {129, 8, TTipoCampo::Texto, nullptr, s.Cep},
        {137, 15, TTipoCampo::Texto, nullptr, s.Cidade},
        {152, 2, TTipoCampo::Texto, nullptr, fontes::ufSacado},
    };
    bankfiles::TRegistroFixo r = molduraSegmento(perfil, u"Q", sequencia, contexto);
    MontaCampos(r, sacado, contexto);
    const TAvalistaSegmentoQ &a = perfil.AvalistaQ;
    // These five values are matched by position, not by name, so their order must stay:
    // inscription, document, name, correspondent bank and its nosso número.
    bankfiles::AvalistaSegmentoQ240(r, {ValorCampo(a.Inscricao, contexto), ValorCampo(a.Documento, contexto),
                                        ValorCampo(a.Nome, contexto),
                                        ValorCampo(a.BancoCorrespondente, contexto),
                                        ValorCampo(a.NossoNumeroCorrespondente, contexto)});
    return r.linha();
}

QString SegmentoS240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia, const char16_t *tipoImpressao,
                     const TContextoRegistro &contexto)
{
    // The first five messages are sent; the segment has no room for a sixth. The fields repeat
    // position 19 because ValorCampo just returns the text of each line, and CorpoSegmentoS240
    // lays the lines out in the record.
    const TFonteCampo mensagens[] = {fontes::mensagem1, fontes::mensagem2, fontes::mensagem3,
                                     fontes::mensagem4, fontes::mensagem5};
    std::array<QString, 5> linhas;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        linhas[i] = ValorCampo({19, 40, TTipoCampo::Texto, nullptr, mensagens[i]}, contexto);
    bankfiles::TRegistroFixo r = molduraSegmento(perfil, u"S", sequencia, contexto);
    bankfiles::CorpoSegmentoS240(r, QString::fromUtf16(tipoImpressao), linhas);
    return r.linha();
}

QString HeaderArquivo240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    return HeaderArquivo240(perfil, perfil.HeaderArquivo.Campos(), contexto);
}

QString HeaderLote240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    return HeaderLote240(perfil, perfil.HeaderLote.Campos(), contexto);
}

// Takes the body merged by TCorpo240 when the profile was set up, so its coverage has been checked
// before any title is written.
QString SegmentoP240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto)
{
    return Segmento240(perfil, u"P", sequencia, perfil.SegmentoP.Campos(), contexto);
}

QString SegmentoR240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto)
{
    return Segmento240(perfil, u"R", sequencia, perfil.SegmentoR.Campos(), contexto);
}

// Closes batch 0001, so it is written after the batch's segments and before TrailerArquivo240,
// whose batch 9999 and kind 9 end the file.
QString TrailerLote240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    return moldura0a9(perfil, u"0001", u"5", perfil.TrailerLote.Campos(), contexto);
}

QString TrailerArquivo240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    return moldura0a9(perfil, u"9999", u"9", perfil.TrailerArquivo.Campos(), contexto);
}

} // namespace tavil::backoffice::boleto
