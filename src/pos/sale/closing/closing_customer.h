#pragma once

#include <optional>
#include <vector>

#include <QMap>
#include <QString>
#include <QVariant>

#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The customer of the sale at closing without widgets: the active customers a typed text finds (an id, a
// CPF/CNPJ, or a name or trade name by the chosen mode), the customer's wholesale kind and open
// receivables, and the checks of the confirmation. Every typed value reaches the database bound.
namespace tavil::pos::fechamento {

// The stored values of the station's Cliente/TipoPesquisa.
enum class TModoPesquisaCliente { CampoInteiro = 0, ComecandoCom = 1, Contendo = 2 };

struct TClienteFechamento
{
    int id = 0;
    QString nome, nomeFantasia, cpfCnpj, email;
    int idTipo = 0; // 11: wholesale
    QString perfilRisco;
    int idCashback = 0;
    QString logradouro, numero, bairro;
    bool atacado() const { return idTipo == 11; }
    bool temEndereco() const
    {
        return !logradouro.trimmed().isEmpty() && !numero.trimmed().isEmpty() && !bairro.trimmed().isEmpty();
    }
};

// What a text searches: digits alone below 6 the id, 6 or more the document; anything with a letter the
// name.
enum class TCriterioCliente { Id, Documento, Nome };
TCriterioCliente CriterioPesquisaCliente(const QString &texto);

// The active customers the text finds, by name: the id or document first (when the text is digits), then,
// when those found nothing, the name (NOME, or NOME_FANTA with `nomeFantasia`) in upper case: equal,
// starting with, or containing every word of the text in any order.
std::vector<TClienteFechamento> PesquisaClientesFechamento(platform::db::Connection &conexao, const QString &texto,
                                                           TModoPesquisaCliente modo, bool nomeFantasia);
// A customer by id, whatever its status (nullopt when none).
std::optional<TClienteFechamento> ClienteFechamentoPorId(platform::db::Connection &conexao, int id);
// The customer's whole row of V_CLIENTES by column name (empty when none).
QMap<QString, QVariant> LinhaClienteFechamento(platform::db::Connection &conexao, int id);
// TB_CLIENTE.ID_TIPO 11.
bool ClienteEhAtacado(platform::db::Connection &conexao, int id);
// The customer has open receivables (V_CLIENTE_EM_ABERTO).
bool ClienteComContasEmAberto(platform::db::Connection &conexao, int id);

// What the cashier left in the dialog at confirmation.
struct TEntradaCliente
{
    QString nome, cpfCnpj, email, fone;
    std::optional<TClienteFechamento> escolhido; // the registered customer chosen
    bool entregaDomicilio = false;
    bool sms = false, whats = false, enviaEmail = false, imprimir = false;
    QString clienteAnterior; // the id the sale had when the dialog opened (empty: none)
    bool anteriorAtacado = false;
    bool vendaComItens = false;
    bool ufSC = false;
    bool imprimeNFCe = false; // the station prints every NFC-e
};

enum class TCampoCliente { Nenhum, Nome, CpfCnpj, Email, Fone, Sms };

struct TRecusaCliente
{
    QString mensagem; // empty: accepted
    TCampoCliente campo = TCampoCliente::Nenhum;
    platform::MessageKind tipo = platform::MessageKind::Information;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

// Whether the wholesale rule applies (the sale had a customer and it is being changed or removed).
bool TrocaClienteAnterior(const TEntradaCliente &e);
// The confirmation's checks in order; the first refusal.
TRecusaCliente ConfereClienteFechamento(const TEntradaCliente &e);
// Santa Catarina's receipt rule (not when the station prints every NFC-e): one of the four boxes checked.
TRecusaCliente ConfereEntregaRecibo(const TEntradaCliente &e);

} // namespace tavil::pos::fechamento
