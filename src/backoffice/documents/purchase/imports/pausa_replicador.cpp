#include "backoffice/documents/purchase/imports/pausa_replicador.h"

#include <QtDebug>

#include "shared/routines/db/sql_writes.h"

namespace tavil::backoffice {

TPausaReplicador::TPausaReplicador(platform::db::Connection &conexao) : m_conexao(conexao)
{
    shared::DisparaEventoBanco(QStringLiteral("PAUSE_REPLICADOR"), &m_conexao);
}

TPausaReplicador::~TPausaReplicador()
{
    // A destructor lets no error out: a failure to post (a lost connection) is logged.
    try {
        shared::DisparaEventoBanco(QStringLiteral("START_REPLICADOR"), &m_conexao);
    } catch (const std::exception &e) {
        qWarning() << "START_REPLICADOR não enviado:" << e.what();
    }
}

} // namespace tavil::backoffice
