#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::sale {
class TDadosNFVenda;
}

namespace tavil::backoffice::sale_imports {

// A purchase invoice found by the return picker's search.
struct TCompraEncontrada
{
    int ID_NFCOMPRA = 0;
    QString NF_NUMERO, NF_SERIE, NF_MODELO, NOME, CNPJ;
    QDate DT_EMISSAO;
    platform::Currency VLR_TOTAL;
    int ID_FORNECEDOR = 0, ID_FMAPGTO = 0;
};

// The purchases issued or printed (status "E"/"I") with that number, and the series and the supplier's
// CNPJ (as typed, with its mask) when given, newest first. Every typed value is bound; a number that is not
// made of digits only finds nothing (the caller first refuses one that is not a number at all).
std::vector<TCompraEncontrada> PesquisaNotaCompra(platform::db::Connection &conexao, const QString &numero,
                                                  const QString &serie, const QString &cnpj);

// Whether the typed number converts to a 64-bit integer ("Número inválido." otherwise).
bool NumeroNotaValido(const QString &numero);

// A reference to a document that is not in the database ("Documentos sem vínculo"), as the invoice's save
// writes it to TB_NFVENDA_VINCULO_MANUAL.
enum TTipoVinculoManual { tvChave = 0, tvModelo1 = 1, tvCupom = 2 };

struct TVinculoManual
{
    QString STATUSGRAVACAO = QStringLiteral("I");
    int ID_NFVVINCMAN = 0, ID_NFVENDA = 0;
    QString TIPO;          // "E" by access key, "A" model 1/1A (or 02), "C" coupon
    QString CHAVE, MODELO, SERIE, UF, CNPJ;
    QString NUMERO;
    QDate DT_EMISSAO;
    QString FINALIDADE = QStringLiteral("4");
};

// What becomes of a row before it is stored.
struct TConferenciaVinculo
{
    bool descartar = false; // neither key nor number: the row goes away
    QString mensagem;       // the check that failed (the row stays in edit)
    bool warning = false;   // shown as a warning (else an information)
};

// Fixes the row's TIPO and MODELO from its type (by key: MODELO from positions 21-22 of the key) and checks
// it: the key filled and well formed; for model 1/1A every field filled and a valid CNPJ or CPF.
TConferenciaVinculo ConfereVinculoManual(TVinculoManual &v, TTipoVinculoManual tipo);

// The type of a stored row from its TIPO ("A" 1, "C" 2, "E" 0).
TTipoVinculoManual TipoDoVinculo(const QString &tipo);

// The references stored for the invoice (STATUSGRAVACAO "X"), the state as its abbreviation and TIPO from
// the row ("E" with a key, "C" for model "2D", else "A").
std::vector<TVinculoManual> LeVinculosManuais(platform::db::Connection &conexao, int idNFVenda);
// The references the invoice holds in CDSNFVENDA_VINCULO_MANUAL (empty when it is closed).
std::vector<TVinculoManual> VinculosDaNota(sale::TDadosNFVenda &dados);
// The picker's references become the invoice's CDSNFVENDA_VINCULO_MANUAL rows, which the save writes (rows
// marked "D" are deleted there).
void VinculosParaNota(sale::TDadosNFVenda &dados, const std::vector<TVinculoManual> &vinculos);
// The reference a row puts in the additional information: "NF referente a devolução da NF " + number (model
// 1/1A), "... do CF " + COO (coupon), "... da NFe/NFCe " + the document number from the key.
QString ReferenciaVinculoManual(const TVinculoManual &v);

// A serial number that came in on a purchase line.
struct TSerialDevolucao
{
    int ID_SERIAL = 0, ID_IDENTIFICADOR = 0;
    QString NUM_SERIAL;
};

// The serials of the purchase line that may go back: those that came in on it and whose latest record (the
// highest ID_SERIAL for the number and product) is not marked sold ("V").
std::vector<TSerialDevolucao> SeriaisDisponiveisItem(platform::db::Connection &conexao, int idNFCompra,
                                                     int idNFCItem, int idIdentificador);

// The chosen serials of the purchase line as serial rows of the invoice line `numItem` (CDSNFV_SERIAL); only
// serials that came in on that line are copied. Answers how many.
int CopiaSeriaisItem(platform::db::Connection &conexao, sale::TDadosNFVenda &dados, int idNFCompra,
                     int idNFCItem, const std::vector<int> &seriais, int numItem, int idIdentificador);

} // namespace tavil::backoffice::sale_imports
