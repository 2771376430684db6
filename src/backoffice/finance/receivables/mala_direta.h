#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The mailing letters without widgets: the stored letter texts (TB_MALA_DIRETA), the overdue instalments
// of the arrears letter, the user's models and the two letter layouts (A4, a page per customer).
namespace tavil::backoffice::mala {

// The arrears letter's texts when none is stored.
QString TextoCabecalhoAtrasoPadrao();
QString TextoRodapeAtrasoPadrao(const QString &ddd, const QString &fone, const QString &nomeEmitente);

// The stored text of a row (ID_MALA, TIPO); nothing when the row is missing or its text is null.
std::optional<QString> LeTextoMala(platform::db::Connection &conexao, int idMala, int tipo);
// Writes the text into its row (the row made when missing).
void GravaTextoMala(platform::db::Connection &conexao, int idMala, int tipo, const QString &texto);

// The overdue cut-off: the server's date less the grace days; due before it is overdue.
QDate CorteAtraso(const QDate &dataServidor, int diasCarencia);

struct TClienteMala
{
    int idCliente = 0;
    QString nome, endTipo, endLogradouro, endNumero, endComplemento, bairro, cep, cidade, uf, contato;
};
// "END_TIPO END_LOGRAD, END_NUMERO - END_COMPLE"; "END_CEP  CIDADE-UF"; "Sr(a). CONTATO,".
QString LinhaEndereco(const TClienteMala &c);
QString LinhaCidade(const TClienteMala &c);
QString LinhaContato(const TClienteMala &c);

struct TParcelaAtraso
{
    TClienteMala cliente;
    int idCtarec = 0;
    QString documento;
    QDate vencimento;
    platform::Currency valor;
};
// The instalments of the customers (in the order of their codes) not of kind 'E', with no received value,
// due before the cut-off; each customer's by due date.
QList<TParcelaAtraso> ParcelasAtraso(platform::db::Connection &conexao, QList<int> clientes,
                                     const QDate &corte);
// The customers' rows of V_CLIENTES, in the order given.
QList<TClienteMala> ClientesMala(platform::db::Connection &conexao, const QList<int> &clientes);

struct TModeloMala
{
    int id = 0;
    QString descricao;
    QString conteudo;
};
// The user's models (ID_MALA above 1) by name.
QList<TModeloMala> CarregaModelos(platform::db::Connection &conexao);
// A new empty model named by the first 30 characters of `nome`; "Já existe um modelo com esse nome." when
// that name exists (any case), nothing stored. `id` gets the new key.
QString NovoModelo(platform::db::Connection &conexao, const QString &nome, int *id = nullptr);
void ExcluiModelo(platform::db::Connection &conexao, int id);

// The company's logo (V_EMITENTE.LOGO) and name and commercial phone.
struct TEmitenteMala
{
    QImage logo;
    QString nome, ddd, fone;
};
TEmitenteMala LeEmitenteMala(platform::db::Connection &conexao);

// The arrears letter: per customer a new page with the address block, the opening text (when
// `cabecalho`), the instalments with `mascaraPreco`, "Total R$" of that customer and the closing text
// (when `rodape`). The texts reach the report as data.
void MontaCartaAtraso(platform::report::Report &relatorio, const QList<TParcelaAtraso> &parcelas,
                      const QString &textoCabecalho, const QString &textoRodape, bool cabecalho, bool rodape,
                      const QString &mascaraPreco, const QImage &logo);
// The model letter: per customer a new page with the address block and the model's text.
void MontaCartaModelo(platform::report::Report &relatorio, const QList<TClienteMala> &clientes,
                      const QString &texto, const QImage &logo);

} // namespace tavil::backoffice::mala
