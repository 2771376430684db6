#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The customer history without widgets: the look-up of the typed customer, the summary lines, the
// receivables with their receipts and their totals, and the service-order lines of its report.
namespace tavil::backoffice::historico {

enum class TModoBuscaNome { CampoInteiro, ComecandoCom, Contendo };

struct TClienteHistorico
{
    int id = 0;
    QString nome, fantasia, cpfCnpj, ie, endTipo, endLogradouro, endNumero, endComplemento, cidade, uf, ddd,
        fone, email, observacao;
    platform::Currency limite;
};

// The active customers the text names: empty all by name; up to 8 characters holding 1 to 8 digits the
// code; fewer than 8 digits the name by `modo` (upper case); 8 digits or more a CNPJ (14 digits) or a CPF
// in its mask. Every value is bound.
QList<TClienteHistorico> LocalizaCliente(platform::db::Connection &conexao, const QString &texto,
                                         TModoBuscaNome modo = TModoBuscaNome::ComecandoCom);

// The memo's lines ("Razão Social: " ..., "L.Crédito: Ilimitado" for a limit not above 0).
QStringList ResumoCliente(const TClienteHistorico &cliente);

struct TContaHistorico
{
    QString documento, historico, portador;
    QDate emissao, vencimento, baixa;
    platform::Currency valor, recebido;
    bool recebidoNulo = true;
};
// The customer's receivables whose last receipt kind is neither 'C' nor 'B', newest issue first.
QList<TContaHistorico> ContasHistorico(platform::db::Connection &conexao, int idCliente);

struct TTotaisHistorico
{
    platform::Currency recebidas, atrasadas, aReceber;
};
TTotaisHistorico TotaisHistorico(const QList<TContaHistorico> &contas, const QDate &hoje);

struct TLinhaOS
{
    int idOs = 0;
    QDate data;
    QString status;
    int idIdentificador = 0;
    QString descricao;
    platform::Currency total;
};
// The service-order lines of the customer in the period (not cancelled), newest first.
QList<TLinhaOS> LinhasOSHistorico(platform::db::Connection &conexao, int idCliente, const QDate &inicio,
                                  const QDate &fim);

} // namespace tavil::backoffice::historico
