#pragma once

// Rate and base questions of the state tax-rate table TB_TAXA_UF for the point of sale: the rules are read
// once (all of them, or the one code given) and answered from memory in the emitter's state.

#include <QHash>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos::nfce {

// Whether `uf` is one of the 27 states (the only texts a "UF_" column name is made of).
bool UFValida(const QString &uf);

class TImpostosProduto
{
public:
    // `pConnection` null: the main connection. `sCTI` empty: every rule. `uf`: the emitter's state (empty:
    // TEmitente::UF). With a transaction the reads run in it.
    explicit TImpostosProduto(platform::db::Connection *pConnection = nullptr,
                              const QString &sCTI = QString(), const QString &uf = QString(),
                              platform::db::Transaction *transacao = nullptr);

    platform::Currency AliqEstado;
    platform::Currency AliqICM;

    void Carregar(const QString &sCTI);
    platform::Currency VerificaAliquota(const QString &sCTI, bool bSempreBuscarAliq) const;
    platform::Currency VerificaBaseICMS(const QString &sCTI) const;
    platform::Currency VerificaBaseICMS_ST(const QString &sCTI) const;

private:
    struct TRegra
    {
        bool temAliquota = false;
        platform::Currency aliquota;
        platform::Currency base;
        platform::Currency baseST;
    };
    platform::db::Connection &m_conexao;
    platform::db::Transaction *m_transacao;
    QString m_uf;
    QHash<QString, TRegra> m_regras;
    bool m_tem5102 = false;
    TRegra m_regra5102;
    bool m_5102Lido = false;
    void le5102();
};

} // namespace tavil::pos::nfce
