#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QImage>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::report {
class Report;
}

// The three billing documents' report layouts, built in code with their bands and sizes. Every text reaches
// the report as data (dataset fields or variables), never as part of a template.
namespace tavil::backoffice {

// The store as the documents print it.
struct TEmitenteDocumento
{
    QString nome, nomeFanta, endereco, cepCidadeUf, cnpj, inscEstadual, telefone, cidade, uf;
    QImage logo;
};

// The customer as the documents print it.
struct TClienteDocumento
{
    QString linha;      // "<id> - <name> - <CPF or CNPJ>"
    QString codigoNome; // "<id> - <name>"
    QString nome, endereco, municipio, uf, cep, cpfCnpj, rgIe;
};

// One coupon of the booklet (both halves print it).
struct TCupomImpressao
{
    QString documento, numeroCupom, emissao, vencimento, baixa, jurosDesc, recebido, valor, qrCodePix;
};

struct TOpcoesCarne
{
    QString obs[4];
    bool barras = false, capa = false, contraCapa = false;
};

// A4 portrait, margins 6/6/6/10 mm; one 82 mm band per coupon (three a page) with two 94 mm halves, a cutting
// line at 99 mm and another 77 mm below the top; the cover and the back cover after the coupons when asked.
std::unique_ptr<platform::report::Report> CriaRelatorioCarne(const std::vector<TCupomImpressao> &cupons,
                                                             const TEmitenteDocumento &emitente,
                                                             const TClienteDocumento &cliente,
                                                             const TOpcoesCarne &opcoes);

// One trade bill.
struct TDuplicataImpressao
{
    QString valor, documento, vencimento, extenso;
};

struct TDadosDuplicata
{
    QString dataEmissao, valorFatura, numeroFatura, desconto, condicoes, ate, praca, mensagem;
};

// A4 portrait, 10 mm margins; one 138 mm band per bill (two a page), framed 190 x 130 mm with a cutting line.
std::unique_ptr<platform::report::Report>
CriaRelatorioDuplicata(const std::vector<TDuplicataImpressao> &duplicatas, const TEmitenteDocumento &emitente,
                       const TClienteDocumento &cliente, const TDadosDuplicata &dados);

// One promissory note.
struct TPromissoriaImpressao
{
    QString documento, vencimentoExtenso, valor, fraseVencimento, extenso, emissaoExtenso;
};

// A4 portrait; one framed note per band (three a page) with the due-date sentence and the amount in words.
std::unique_ptr<platform::report::Report>
CriaRelatorioPromissoria(const std::vector<TPromissoriaImpressao> &notas, const TEmitenteDocumento &emitente,
                         const TClienteDocumento &cliente, const QString &pagarei);

// "dd 'de' <month> 'de' yyyy".
QString DataExtensoDocumento(const QDate &data);
// "#,#0.00".
QString FormataValorDocumento(platform::Currency valor);

} // namespace tavil::backoffice
