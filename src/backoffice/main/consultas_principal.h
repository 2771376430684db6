#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// What the main window, its menus and the start-up read and write outside their own records: the
// installation row (RDB$SUP), the company's keys, the logged employee, the active bank accounts, the
// financial agent of a boleto's wallet and the last daily stock movement. A failed read raises.
namespace tavil::backoffice {

// The company's values the main window keeps (the first row of V_EMITENTE), trimmed.
struct TEmitentePrincipal
{
    QString cnpj, fantasia, simples, idCidade;
};

// An active bank account of the banks' menu: its caption "DESCRICAO ag.AGENCIA cta. CONTA".
struct TContaMenu
{
    int id = 0;
    QString texto;
};

class TConsultasPrincipal
{
public:
    explicit TConsultasPrincipal(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // RDB$SUP: the database build, the reseller flag (0 when none), the installation serial (empty when
    // none), and the mark that makes the next start look for a new version (its last check yesterday).
    QString BuildBanco() const;
    int ClienteRevenda() const;
    void PedeBuscaAtualizacao() const;

    // Nothing when the company has no record yet.
    std::optional<TEmitentePrincipal> Emitente() const;

    // The employee's name (empty when unknown), the station address the employee works from (empty when
    // leaving), and the active employees by name.
    QString NomeFuncionario(int idFuncionario) const;
    void GravaIPFuncionario(int idFuncionario, const QString &ip) const;
    QList<QPair<int, QString>> FuncionariosAtivos() const;

    // The accounts with STATUS "A", by number.
    QList<TContaMenu> ContasAtivas() const;
    // The financial agent of the account a boleto wallet belongs to; 0 when none.
    int AgenteFinanceiroDaCarteira(int idCarteira) const;

    // The date of the last daily stock movement; nothing when there is none.
    std::optional<QDate> UltimoMovimentoDiario() const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
