#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// A customer's credit in the other companies of a multi-company business. The companies do not talk to
// each other: each request goes to the maker's relay (an https address, a setting), addressed to the other
// installation by its serial, product and version, and the relay brings back that installation's answer.
// Requests are JSON texts made by the JSON library; answers are parsed by it, and an answer that cannot be
// read is a failure of that company, never an amount of 0.
namespace tavil::shared {

// One answer of the last query (ListaLimitesEmpresas).
struct TLimiteEmpresa
{
    QString serial;
    QString empresa;
    platform::Currency limiteCad;
    platform::Currency limiteUso;
    QString retorno; // "OK", "Não foi possível consultar" or "Cliente não encontrado"
    int idClienteExt = 0;

    bool operator==(const TLimiteEmpresa &) const = default;
};

// An active company of TB_MULTI_EMPRESA.
struct TEmpresaGrupo
{
    QString serial;
    QString produto;
    QString versao;
    QString descricao;
};

// This installation as the requests name it, and the store.
struct TIdentidadeLocal
{
    QString produto;     // first character of RDB$SUP.NSE_TAVIL
    QString versao;      // its characters 2 and 3 as a number, times 10
    QString serial;      // its characters 7 to 12
    QString cnpj;        // the store's CNPJ as stored
    QString versaoTavil; // RDB$SUP.TAVIL
};

struct TConfiguracaoRelay
{
    QString endereco; // https://host[:port]; the path is added
    QString caBundle; // authorities trusted for it (PEM); empty: the system's bundle
    int timeoutSegundos = 30;
};

inline const QString kRetornoOK = QStringLiteral("OK");
inline const QString kRetornoNaoConsultado = QStringLiteral("Não foi possível consultar");
inline const QString kRetornoNaoEncontrado = QStringLiteral("Cliente não encontrado");
inline const QString kClienteNaoEncontrado =
    QStringLiteral("Cliente não encontrado para o documento informado.");

// The relay settings of the installation ([CLIENTES] RELAY_LIMITE_CREDITO and CA_RELAY).
TConfiguracaoRelay ConfiguracaoRelayInstalacao();
// The identity from the serial, the store's CNPJ and the recorded version.
TIdentidadeLocal MontaIdentidadeLocal(const QString &nseTavil, const QString &cnpj,
                                      const QString &versaoTavil);
// The same read from RDB$SUP and TB_EMITENTE.
TIdentidadeLocal LeIdentidadeLocal(platform::db::Connection &conexao);
// The active companies, in the table's order.
std::vector<TEmpresaGrupo> EmpresasAtivas(platform::db::Connection &conexao);

// The bodies of the two requests.
QByteArray CorpoConsultaLimite(const TEmpresaGrupo &empresa, const QString &documento,
                               const TIdentidadeLocal &local);
QByteArray CorpoAlteracaoLimite(const TEmpresaGrupo &empresa, platform::Currency limite, int idClienteExt,
                                const TIdentidadeLocal &local);

// One company's answer to the credit query: the amount in use as plain currency text (the rows of its
// answer appended to `lista`), kClienteNaoEncontrado, "Erro " + the company's serial, or empty.
QString EnviaConsultaLimiteCredito(const TConfiguracaoRelay &relay, const TEmpresaGrupo &empresa,
                                   const QString &documento, const TIdentidadeLocal &local,
                                   std::vector<TLimiteEmpresa> &lista);
// One company's limit update: "OK", "Não foi possível alterar o limite" or "Erro " + the company's serial.
QString EnviaAlteracaoLimiteCredito(const TConfiguracaoRelay &relay, const TEmpresaGrupo &empresa,
                                    platform::Currency limite, int idClienteExt,
                                    const TIdentidadeLocal &local);

// The answers of the last query and whether some company (or the whole run) failed.
extern std::vector<TLimiteEmpresa> ListaLimitesEmpresas;
extern bool ErroConsultaLimiteExterno;

// Asks every active company for the customer's credit in use there; the sum over the companies that
// answered. Rebuilds ListaLimitesEmpresas and sets ErroConsultaLimiteExterno for a company that could not
// be asked and for a failure of the whole run (whose result is 0). `aguarde` shows the waiting text of each
// company (empty text: close it).
platform::Currency
ConsultaLimiteCreditoMultiEmpresa(platform::db::Connection &conexao, const QString &documento,
                                  const TConfiguracaoRelay &relay,
                                  const std::function<void(const QString &)> &aguarde = {});

// --- "Padronizar" of the limit dialog ---

class TInteracaoLimite
{
public:
    virtual ~TInteracaoLimite() = default;
    virtual bool pergunta(const QString &texto, const QString &titulo, bool naoPadrao) = 0;
    virtual bool senhaSupervisor() = 0;
    virtual void informa(const QString &texto) = 0;
    virtual void aguarde(const QString &texto) = 0; // empty: close
};

struct TPadronizacaoLimite
{
    platform::Currency novoLimite;
    platform::Currency totalUso;  // in use in this company
    platform::Currency valorNota; // the operation waiting for approval
    int idCliente = 0;
    bool pontoDeVenda = false; // the point of sale only keeps the typed value
};

struct TResultadoPadronizacao
{
    platform::Currency limiteAlterar; // cLimiteAlterar
    bool alterouBaseLocal = false;    // bAlterarBaseLocal
    bool limpaEdicao = false;         // the new-limit edit is emptied
    bool fecha = false;               // the dialog closes
};

// Checks that the new limit covers the operation (or the user goes on), asks the supervisor's password,
// then, when the user wants it for all companies, writes the limit here and sends it to every active
// company whose customer answered the last query ("OK" rows). A company that could not be asked or did not
// take the update is reported.
TResultadoPadronizacao PadronizaLimiteCredito(platform::db::Connection &conexao,
                                              const TConfiguracaoRelay &relay,
                                              const TPadronizacaoLimite &dados,
                                              const std::vector<TLimiteEmpresa> &lista,
                                              TInteracaoLimite &interacao);

} // namespace tavil::shared
