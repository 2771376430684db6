#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QString>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"

// The FEBRABAN frame of every CNAB 240 record, written once for the layouts that write their own records:
// the bank's number (1-3), the batch (4-7), the record's kind (8) and then, for a detail segment, its
// sequence in the batch (9-13), its letter (14), a blank (15) and the movement code (16-17); for the file
// and batch trailers and the file header, nine blanks (9-17). What a bank writes differently in its frame
// is its profile (data); the bank's table holds only the rest of the record.
namespace tavil::backoffice::boleto {

// The payer of segment Q (positions 18-153) as FEBRABAN lays it out: the sources of what a bank reads its own
// way — the inscription kind (1), the name (40), the address (40), the district (15), the postal code as it
// is written (8) and the city (15); the document is written as its digits (15) and the state as it stands
// (2).
struct TSacadoSegmentoQ
{
    TFonteCampo Inscricao, Nome, Endereco, Bairro, Cep, Cidade;
};

// Segment Q from position 154 (febraban240.h lays it out): each part as the bank writes it, a field of the
// standard position and width with its kind and source (a literal, blanks when neither is given): the
// guarantor's inscription kind (154), document (155-169) and name (170-209), the correspondent bank
// (210-212) and the bank number there (213-232).
struct TAvalistaSegmentoQ
{
    TCampoRegistro Inscricao{154, 1, TTipoCampo::Texto};
    TCampoRegistro Documento{155, 15, TTipoCampo::Texto};
    TCampoRegistro Nome{170, 40, TTipoCampo::Texto};
    TCampoRegistro BancoCorrespondente{210, 3, TTipoCampo::Texto};
    TCampoRegistro NossoNumeroCorrespondente{213, 20, TTipoCampo::Texto};
};

// The records whose body FEBRABAN lays out field by field (banks/febraban240.h holds their fields).
using bankfiles::TRegistro240;

// The body of one of those records for one bank: FEBRABAN's fields (registros_febraban240.cpp), each of
// the bank's `diferencas` taking the place of the standard fields it covers. Built once per bank; a body
// whose differences leave a gap or overlap one another is refused (std::logic_error). An empty body is a
// record the bank does not write.
class TCorpo240
{
public:
    TCorpo240() = default;
    TCorpo240(TRegistro240 registro, std::span<const TCampoRegistro> diferencas);
    std::span<const TCampoRegistro> Campos() const { return fCampos; }
    // The same fields as the record is written: each run of fields without a source (constants of the
    // body, the same on every record) is one field holding their fitted text.
    std::span<const TCampoRegistro> Partes() const { return fPartes; }

private:
    std::vector<TCampoRegistro> fCampos, fPartes;
    std::shared_ptr<const std::vector<std::u16string>> fConstantes; // the texts fPartes points at
};

struct TPerfilFebraban240
{
    TCampoRegistro Banco;  // positions 1-3: the bank's code as a literal, or read from the layout
    TFonteCampo Movimento; // positions 16-17 of a detail segment
    TSacadoSegmentoQ SacadoQ{};
    TCorpo240 SegmentoP{}, SegmentoR{}, TrailerLote{}, TrailerArquivo{}, HeaderArquivo{}, HeaderLote{};
    TAvalistaSegmentoQ AvalistaQ{};
};

// A detail segment of the batch: the frame with `letra` and `sequencia`, and `corpo` from position 18.
// Each segment is written either as a string of its own or at the end of `destino` (the records of one
// title written one after the other, without a string per record).
QString Segmento240(const TPerfilFebraban240 &perfil, const char16_t *letra, TFonteCampo sequencia,
                    std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto);
void Segmento240(QString &destino, const TPerfilFebraban240 &perfil, const char16_t *letra,
                 TFonteCampo sequencia, std::span<const TCampoRegistro> corpo,
                 const TContextoRegistro &contexto);
// Segment Q: the frame, the payer and from position 154 the guarantor, both from the profile.
QString SegmentoQ240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto);
void SegmentoQ240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const TContextoRegistro &contexto);
// Segment S: the frame, the printing kind and the title's five message lines (febraban240.h).
QString SegmentoS240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia, const char16_t *tipoImpressao,
                     const TContextoRegistro &contexto);
void SegmentoS240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const char16_t *tipoImpressao, const TContextoRegistro &contexto);
// Segments P and R: the frame and the profile's body.
QString SegmentoP240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto);
void SegmentoP240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const TContextoRegistro &contexto);
QString SegmentoR240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto);
void SegmentoR240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const TContextoRegistro &contexto);
// The file header and the batch header (batch 0001, kind 1), or the batch trailer (batch 0001, kind 5) and
// the file trailer (batch 9999, kind 9): the frames and the profile's bodies, the two records with CR LF
// between them, as the remittance takes them.
QString Cabecalhos240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto);
QString Trailers240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto);

} // namespace tavil::backoffice::boleto
