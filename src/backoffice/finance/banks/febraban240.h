#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include <QString>

#include "backoffice/finance/banks/registro_fixo.h"

// FEBRABAN's CNAB 240 fields that every bank writes alike, written once for both remittance writers (the
// bank-path records of registros_cnab240.h and the boleto engine's layouts): the frame of every record and
// the parts of segments Q and S no bank lays out otherwise. Each value is given as the bank writes it (its
// digits already filled) and placed in its columns by the one fitter; what a bank writes differently is the
// value it hands over (its profile), never another table.
namespace tavil::backoffice::bankfiles {

// How a field of a table is fitted: digits (zeros in front, the first kept), text (blanks on the right or on
// the left, the first characters kept), an amount in whole cents (refused when it does not fit) or a date
// in the field's pattern.
enum class TTipoFixo : std::uint8_t { Numero, Texto, TextoDireita, Valor, Data };

// The records whose body (from position 18; the batch header's from 9) FEBRABAN lays out field by field:
// those a remittance writes and the return's detail segments T and U, which the return readers read.
enum class TRegistro240 : std::uint8_t {
    SegmentoP,
    SegmentoR,
    TrailerLote,
    TrailerArquivo,
    HeaderArquivo,
    HeaderLote,
    SegmentoT,
    SegmentoU
};

// What a standard field holds, named once; each writer says where it takes it from.
enum class TDado240 : std::uint8_t {
    Nenhum,
    Agencia5,
    ContaGuardada,
    ContaDigito,
    Distribuicao,
    NumeroDocumento,
    Vencimento,
    ValorDocumento,
    Aceite,
    DataDocumento,
    ValorDesconto,
    ValorIOF,
    ValorAbatimento,
    SeuNumero,
    Mensagem1,
    Mensagem2,
    InscricaoCedente,
    CnpjCpfCedente,
    Conta,
    NomeCedente,
    Agora,
    NumeroRemessa,
    VersaoArquivo,
    VersaoLote,
    NomeBanco,
    CodigoArquivo, // the file header's 1 (a remittance) or 2 (a return)
    // Read from a return.
    NossoNumero,
    ValorPago,
    ValorLiquido,
    DataOcorrencia,
    MotivosOcorrencia, // segment T's five codes of the movement's reasons
};

// A standard field (of a CNAB 240 or CNAB 400 table): its position, width and kind, its constant text (or a
// date's pattern) and what it holds (nothing: the literal, or blanks for text and zeros otherwise).
template <class TDado> struct TCampoPadrao
{
    int Posicao;
    int Tamanho;
    TTipoFixo Tipo;
    const char16_t *Literal = nullptr;
    TDado Dado = TDado::Nenhum;
};
using TCampoPadrao240 = TCampoPadrao<TDado240>;

// The place of the first of `campos` holding `dado`, or nothing.
template <class TDado>
std::optional<TCampoFixo> CampoPadrao(std::span<const TCampoPadrao<TDado>> campos, TDado dado)
{
    for (const TCampoPadrao<TDado> &campo : campos)
        if (campo.Dado == dado)
            return TCampoFixo{campo.Posicao, campo.Tamanho};
    return std::nullopt;
}

// FEBRABAN's fields of the record's body, in order.
std::span<const TCampoPadrao240> Padrao240(TRegistro240 registro);
// The place of the record's first standard field holding `dado` (std::logic_error when none does).
TCampoFixo Campo240(TRegistro240 registro, TDado240 dado);

// The frame's fields, written by the frames below and read by the return readers: the bank's code, the
// batch, the record's kind and, in a detail segment, its sequence, its letter and the movement code.
inline constexpr TCampoFixo kBanco240{1, 3};
inline constexpr TCampoFixo kLote240{4, 4};
inline constexpr TCampoFixo kTipoRegistro240{8, 1};
inline constexpr TCampoFixo kSequencia240{9, 5};
inline constexpr TCampoFixo kSegmento240{14, 1};
inline constexpr TCampoFixo kMovimento240{16, 2};

// A bank's field given already fitted, in the place of the standard fields it covers.
struct TDiferenca240
{
    TCampoFixo Campo;
    QString Valor;
};
// A field that holds nothing: its literal (a date's is its pattern: zeros), blanks for text, zeros otherwise.
QString VazioFixo(TTipoFixo tipo, int tamanho, const char16_t *literal);
// The standard field's value when it holds nothing: its literal, blanks for text, zeros otherwise.
QString Vazio240(const TCampoPadrao240 &campo);
// Places the record's body after its frame: each standard field from `valor`, unless one of `diferencas`
// covers it (a difference is placed where it starts). The differences must be in position order and each
// start where a standard field starts.
void CorpoPadrao240(TRegistroFixo &registro, TRegistro240 corpo, std::span<const TDiferenca240> diferencas,
                    const std::function<QString(const TCampoPadrao240 &)> &valor);

// The file header and the trailers, positions 1-17: the bank's code (1-3), the batch (4-7), the record's
// kind (8) and nine blanks (9-17). The record goes on from position 18.
TRegistroFixo Moldura240(QStringView banco, QStringView lote, QStringView tipo);
// The batch header, positions 1-8: the bank, batch 0001 and kind 1. The record goes on from position 9.
TRegistroFixo MolduraHeaderLote240(QStringView banco);
// A detail segment of batch 0001, positions 1-17: the bank, the batch, kind 3, its sequence in the batch
// (9-13, five digits), its letter (14), a blank (15) and the movement code (16-17). The record goes on from
// position 18. Each of `banco`, `sequencia` and `movimento` places its value in the record (begun empty) at
// the field it is given (TRegistroFixo &, TCampoFixo); the overload below places values given already
// fitted.
template <class Banco, class Sequencia, class Movimento>
void MolduraSegmento240Por(TRegistroFixo &r, Banco &&banco, Sequencia &&sequencia, QStringView letra,
                           Movimento &&movimento)
{
    banco(r, kBanco240);
    r.campo(kLote240, u"0001").campo(kTipoRegistro240, u"3");
    sequencia(r, kSequencia240);
    r.campo(kSegmento240, letra).campo(15, 1, u" ");
    movimento(r, kMovimento240);
}
TRegistroFixo MolduraSegmento240(QStringView banco, QStringView sequencia, QStringView letra,
                                 QStringView movimento);

// Segment Q from position 18 to 153: the payer's inscription kind (1), document (15), name (40), address
// (40), district (15), postal code (8), city (15) and state (2), in that order.
inline constexpr TCampoFixo kSacadoQ240[] = {{18, 1},   {19, 15}, {34, 40},  {74, 40},
                                             {114, 15}, {129, 8}, {137, 15}, {152, 2}};
struct TSacado240
{
    QString Inscricao, Documento, Nome, Endereco, Bairro, Cep, Cidade, Uf;
};
void SacadoSegmentoQ240(TRegistroFixo &registro, const TSacado240 &sacado);

// Segment Q from position 154: the guarantor (its inscription kind, its document in 15 columns, its name in
// 40), the correspondent bank (3) and the bank number there (20), in that order, then eight blanks
// (FimSegmentoQ240).
inline constexpr TCampoFixo kAvalistaQ240[] = {{154, 1}, {155, 15}, {170, 40}, {210, 3}, {213, 20}};
struct TAvalista240
{
    QString Inscricao, Documento, Nome, BancoCorrespondente, NossoNumeroCorrespondente;
};
void AvalistaSegmentoQ240(TRegistroFixo &registro, const TAvalista240 &avalista);
void FimSegmentoQ240(TRegistroFixo &registro);

// Segment S from position 18: the printing kind (1), the five instruction lines of 40 columns each
// (LinhaSegmentoS240) and 22 blanks (FimSegmentoS240).
inline constexpr TCampoFixo kTipoImpressaoS240{18, 1};
constexpr TCampoFixo LinhaSegmentoS240(int i)
{
    return {19 + 40 * i, 40};
}
void CorpoSegmentoS240(TRegistroFixo &registro, const QString &tipoImpressao,
                       const std::array<QString, 5> &linhas);
void FimSegmentoS240(TRegistroFixo &registro);

} // namespace tavil::backoffice::bankfiles
