#pragma once

#include <functional>
#include <stdexcept>

#include <QHash>
#include <QString>

#include "pos/settings/settings_keys.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Loading and saving the point of sale's settings by walking the key table (settings_keys.h).
namespace tavil::pos {

// Where the INI stores are: tavilcfe.ini, the company file in use (tavilcfe.ini while the company file does
// not exist) and the company's CNPJ (the file's name and the certificate key).
struct TArquivosConfiguracao
{
    QString estacao;
    QString empresa;
    QString cnpj;
};

// The station's files for the company loaded in TEmitente.
TArquivosConfiguracao ArquivosConfiguracaoEstacao();

// The values of the table's rows by id (TChaveConfiguracao::id), each in its store's text normalised on
// reading (defaults applied, integers clamped, messages with real line breaks).
class TValoresConfiguracao
{
public:
    QString valor(const QString &id) const { return m_valores.value(id); }
    // Sets the value normalised by its row (an id without a row is kept as given).
    void define(const QString &id, const QString &valor);
    bool contem(const QString &id) const { return m_valores.contains(id); }

    // Flags: on/off in the row's format ("S"/"N", "1"/"0", "-1"/"0").
    bool ligado(const QString &id) const;
    void liga(const QString &id, bool ligado);
    int inteiro(const QString &id) const;

    const QHash<QString, QString> &todos() const { return m_valores; }
    bool operator==(const TValoresConfiguracao &o) const { return m_valores == o.m_valores; }

private:
    QHash<QString, QString> m_valores;
};

// The value of a row as the table reads it: `lido` is the stored text (empty when absent).
QString NormalizaValor(const TChaveConfiguracao &chave, const QString &lido);

// Line breaks of a memo to "||" and back.
QString JuntaLinhasMensagem(const QString &texto);
QString SeparaLinhasMensagem(const QString &armazenado);

// Reads every row: parameters in one read-only transaction, the station file, the company file in use. A
// drawer key whose station value is empty takes a non-empty TB_PARAMETRO value of the same key. A failed
// database read raises platform::db::DbError.
TValoresConfiguracao CarregaValoresConfiguracao(platform::db::Connection &conexao,
                                                const TArquivosConfiguracao &arquivos);

// A save that did not happen; `chave` names the key (or the file) that failed.
class EGravacaoConfiguracao : public std::runtime_error
{
public:
    EGravacaoConfiguracao(const QString &chave, const QString &mensagem);
    const QString &chave() const { return m_chave; }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_chave;
    QString m_mensagem;
};

// What a save writes besides the values, in its transaction (the price-table offer) and after it.
struct TEtapasGravacao
{
    std::function<void(platform::db::Transaction &)> antesDoCommit;
    std::function<void()> aposGravar;
};

// Saves the rows that `incluir` accepts (all when empty), read-only rows left out: the parameters in ONE
// transaction in table order, then, after the commit, the station file and the company file (the file of
// the CNPJ's name, created when missing), each replaced whole through a file written beside it and renamed.
// A failed parameter rolls every parameter back and nothing is written to the files; the message names the
// key. Raises EGravacaoConfiguracao.
void GravaValoresConfiguracao(platform::db::Connection &conexao, const TArquivosConfiguracao &arquivos,
                              const TValoresConfiguracao &valores,
                              const std::function<bool(const TChaveConfiguracao &)> &incluir = {},
                              const TEtapasGravacao &etapas = {});

// Sets the sale-screen fields of the rows `incluir` accepts from the values: flags and texts, the
// restaurant flags off outside restaurant mode, and, with "ask for the seller" on, the last seller becoming
// the current employee.
void AplicaCamposTelaVenda(const TValoresConfiguracao &valores, TCamposTelaVenda &campos,
                           const std::function<bool(const TChaveConfiguracao &)> &incluir = {});

} // namespace tavil::pos
