#pragma once

#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The TEF managers the card chooser offers (table TB_CONFIG_GERENC_TEF): a description (the key), the kind
// (0 TEF Dial, 1 SiTef), "A" active or "I" inactive (one active row per kind) and the display order, 1
// upward without gaps. Every write is bound and runs in one transaction of its own; a failure rolls back and
// raises.
namespace tavil::shared::tef {

struct TGerenciadorTEF
{
    QString Descricao;
    int Gerenciador = 0;
    QString Status = QStringLiteral("I");
    int Sequencia = 0;
};

class TGerenciadoresTEF
{
public:
    explicit TGerenciadoresTEF(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // Every row, by SEQUENCIA, then STATUS, then DESCRICAO.
    std::vector<TGerenciadorTEF> Lista() const;
    // The same rows as the registration grid reads them: CODIGO 0, DESCRICAO, STATUS, GERENCIADOR,
    // SEQUENCIA and STR_GERENCIADOR, the kind's name (`textoDial` for 0, `textoSiTef` for 1).
    static QString SqlGrade(const QString &textoDial, const QString &textoSiTef);
    bool Existe(const QString &descricao) const;
    // The description of another active row of that kind, or empty.
    QString AtivoDoGerenciador(int gerenciador, const QString &exceto) const;
    // An active row first deactivates the other active rows of its kind; a new row is inserted with the
    // given order, an existing one has its kind and status updated.
    void Grava(const TGerenciadorTEF &gerenciador, bool novo) const;
    // Gives every row its position (1, 2, ...) in list order.
    void Renumera() const;
    void Exclui(const QString &descricao) const;
    // Exchanges the orders of two rows.
    void TrocaSequencia(const TGerenciadorTEF &a, const TGerenciadorTEF &b) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::shared::tef
