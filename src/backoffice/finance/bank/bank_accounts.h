#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The store's bank accounts without widgets (TB_BANCO_CTA) and the search of the reference list of banks
// (TB_BANCO_SIS). The three balances are kept by the database from the movements; the form never writes
// them after the insert. Values are bound; the save runs in one transaction.
namespace tavil::backoffice {

struct TContaBancaria
{
    int idConta = 0; // 0: new
    QString descricao;
    int idBanco = 0;
    QString nomeBanco; // shown, not stored
    QString agencia;
    QString conta;
    QString status = QStringLiteral("A");
    int idContaPlano = 0;
    platform::Currency saldoTalao;
    platform::Currency saldoBanco;
    platform::Currency saldoReal;
    QDate ultimaConciliacao;
    int idAgenteFinanceiro = 0; // 0: none
    QString habilitarRecebimento = QStringLiteral("I");
};

// Whether the account is complete: bank, chart account, branch, number, description and last
// reconciliation date.
bool ValidaCadastroBanco(const TContaBancaria &conta);

struct TContaPlanoOferecida
{
    int id = 0;
    QString codigo;
    QString descricao;
};
// The chart accounts offered: active analytic accounts under "1.01.01.02." or "1.01.01.07.", by code.
std::vector<TContaPlanoOferecida> CarregaContasPlano(platform::db::Connection &conexao);

std::optional<TContaBancaria> CarregaContaBancaria(platform::db::Connection &conexao, int idConta);

// The field checks: the chart account or the description already used by another account.
bool ContaPlanoUsadaEmOutroBanco(platform::db::Connection &conexao, int idContaPlano, int idConta);
bool DescricaoUsadaEmOutroBanco(platform::db::Connection &conexao, const QString &descricao, int idConta);
inline const QString kContaPlanoJaUsada = QStringLiteral("Esta conta já foi utilizada em outro banco.");
inline const QString kDescricaoJaUsada = QStringLiteral("Esta descrição já foi utilizada em outro banco.");

// Whether instalment plans (TB_PARCELAMENTO.ID_CONTA) refer to the account.
bool ContaVinculadaParcelamentos(platform::db::Connection &conexao, int idConta);

// Writes the account in ONE transaction: a new one takes GEN_TB_BANCO_CTA_ID and zero balances; a change
// updates every column but the balances. With `desvinculaParcelamentos` the instalment plans of the
// account lose it in the same transaction. Answers the id; a database error rolls all back and rises.
int GravaContaBancaria(platform::db::Connection &conexao, const TContaBancaria &conta,
                       bool desvinculaParcelamentos = false);

// The bank search.
enum class TModoPesquisa { CampoInteiro = 0, ComecandoCom = 1, Contendo = 2 };
// The mode of the setting TIPO_PESQUISA: "INTEIRO" whole field, "CONTENDO" containing, else starting with.
TModoPesquisa ModoPesquisaParametro(const QString &valor);

struct TBanco
{
    int id = 0;
    QString codigo;
    QString nome;
};
// A text of 1 to 5 characters with a digit finds the bank by its clearing code as a number; any other
// text searches the name (accent- and case-insensitive) by the mode: whole name ("&" any one character),
// starting with, or containing every blank-separated word. An empty text lists every bank. By name.
std::vector<TBanco> PesquisaBancos(platform::db::Connection &conexao, const QString &texto,
                                   TModoPesquisa modo);
// Whether the text is looked up as a clearing code.
bool PesquisaPorCodigo(const QString &texto);

// The financial-agent search among the active customers (V_CLIENTES), by what the text looks like: no
// letters and 1 to 8 digits the id; 9 or 10 characters of 9 or 10 digits a commercial, fax or mobile phone
// (with or without its area code); 14 digits the CNPJ, 11 the CPF (punctuation ignored, stored with or
// without it); anything else the name (or the trade name) by the mode, as the bank search. Every typed text
// is bound. By the name searched.
enum class TTipoPesquisaAgente { Codigo, Telefone, Cnpj, Cpf, Nome };
TTipoPesquisaAgente TipoPesquisaAgente(const QString &texto);
struct TAgenteFinanceiro
{
    int id = 0;
    QString nome;
    QString nomeFantasia;
    QString cpfCnpj;
};
std::vector<TAgenteFinanceiro> PesquisaAgentes(platform::db::Connection &conexao, const QString &texto,
                                               TModoPesquisa modo, bool nomeFantasia = false);

// Whether the bank account has movements (then it may not be removed).
bool ContaBancariaTemMovimento(platform::db::Connection &conexao, int idConta);
// Removes the bank account with its wallets in one transaction; false (all rolled back) when the database
// refuses.
bool ExcluiContaBancaria(platform::db::Connection &conexao, int idConta);
// The name of the financial agent (a customer) of an account; nothing for an unknown one.
std::optional<QString> NomeAgenteFinanceiro(platform::db::Connection &conexao, int idAgente);
// The active bank accounts (id, description) by description; with `idConta` not 0, only that one.
std::vector<std::pair<int, QString>> ContasBancariasDeposito(platform::db::Connection &conexao, int idConta);

} // namespace tavil::backoffice
