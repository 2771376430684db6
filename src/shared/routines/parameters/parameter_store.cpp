/*
 * Builds the nine groups around a single loader, fills that loader from the database and takes
 * everything apart again. The groups keep a plain pointer to the loader and search it only when a
 * key is read, so rows loaded after the groups were created are still found. Load constructs the
 * store first and reads the rows second.
 */
#include "shared/routines/parameters/parameter_store.h"

#include "platform/db/query.h"

namespace tavil::shared {

namespace {

// Exchanges ownership without freeing anything: after the swap `novo` owns the former group.
// Passing null leaves the store without that group, and its Get then answers null.
template <typename Grupo>
std::unique_ptr<Grupo> troca(std::unique_ptr<Grupo> &atual, std::unique_ptr<Grupo> novo)
{
    std::swap(atual, novo);
    return novo;
}

template <typename Grupo> void libera(std::unique_ptr<Grupo> &grupo)
{
    // The reference is cleared before the object is freed.
    std::unique_ptr<Grupo> liberado = std::move(grupo);
    liberado.reset();
}

} // namespace

TParametros::TParametros() : FCarregaDadosBanco(std::make_unique<TCarregaDadosBanco>())
{
    const TCarregaDadosBanco *carregador = FCarregaDadosBanco.get();
    FGERAIS = std::make_unique<TGerais>(carregador);
    fNFE = std::make_unique<TNFE>(carregador);
    fNFCE = std::make_unique<TNFCE>(carregador);
    fBACKUP = std::make_unique<TBACKUP>(carregador);
    fCTA = std::make_unique<TCTA>(carregador);
    FDAV = std::make_unique<TDAV>(carregador);
    FCTE = std::make_unique<TCTE>(carregador);
    FBRASK = std::make_unique<TBRASK>(carregador);
    FLOCACAO = std::make_unique<TLOCACAO>(carregador);
}

TParametros::~TParametros()
{
    // Does nothing after an earlier LiberarClasse, since every pointer is already null.
    LiberarClasse();
}

// A group built by the constructor still points at this store's loader when it is handed back, so
// its keys must not be read after the store is gone.
std::unique_ptr<TGerais> TParametros::SetGERAIS(std::unique_ptr<TGerais> grupo)
{
    return troca(FGERAIS, std::move(grupo));
}
std::unique_ptr<TNFE> TParametros::SetNFE(std::unique_ptr<TNFE> grupo)
{
    return troca(fNFE, std::move(grupo));
}
std::unique_ptr<TNFCE> TParametros::SetNFCE(std::unique_ptr<TNFCE> grupo)
{
    return troca(fNFCE, std::move(grupo));
}
std::unique_ptr<TCTA> TParametros::SetCTA(std::unique_ptr<TCTA> grupo)
{
    return troca(fCTA, std::move(grupo));
}
std::unique_ptr<TBACKUP> TParametros::SetBACKUP(std::unique_ptr<TBACKUP> grupo)
{
    return troca(fBACKUP, std::move(grupo));
}
std::unique_ptr<TDAV> TParametros::SetDAV(std::unique_ptr<TDAV> grupo)
{
    return troca(FDAV, std::move(grupo));
}
std::unique_ptr<TCTE> TParametros::SetCTE(std::unique_ptr<TCTE> grupo)
{
    return troca(FCTE, std::move(grupo));
}
std::unique_ptr<TBRASK> TParametros::SetBRASK(std::unique_ptr<TBRASK> grupo)
{
    return troca(FBRASK, std::move(grupo));
}
std::unique_ptr<TLOCACAO> TParametros::SetLOCACAO(std::unique_ptr<TLOCACAO> grupo)
{
    return troca(FLOCACAO, std::move(grupo));
}

std::shared_ptr<Iparametros> TParametros::Load(int usuario, platform::db::Connection &conexao)
{
    auto parametros = std::make_shared<TParametros>();
    parametros->AbreRegistros(usuario, conexao);
    return parametros;
}

void TParametros::AbreRegistros(int /*usuario: selects nothing*/, platform::db::Connection &conexao)
{
    // The loader is missing only after LiberarClasse. A new one does not bring the groups back;
    // they stay null until set.
    if (!FCarregaDadosBanco)
        FCarregaDadosBanco = std::make_unique<TCarregaDadosBanco>();
    // Rows are gathered here first, so a database error midway leaves the loader with the rows it
    // had.
    std::vector<TCarregaDadosBanco::Registro> registros;
    // Only the shared rows: an employee's own row answers for that employee alone (LeParametro), never
    // for the whole company, whatever order the server returns the rows in.
    platform::db::Query query(conexao,
                              QStringLiteral("select INFORMACAO, CONTEUDO, DESCRICAO from tb_parametro "
                                             "where ID_FUNCIONARIO = 0"));
    for (query.open(); !query.eof(); query.next()) {
        registros.push_back({query.field(QStringLiteral("INFORMACAO")).asString(),
                             query.field(QStringLiteral("CONTEUDO")).asString(),
                             query.field(QStringLiteral("DESCRICAO")).asString()});
    }
    // Refills the existing loader instead of replacing it, which keeps the pointers held by the
    // groups valid.
    FCarregaDadosBanco->defineRegistros(std::move(registros));
}

void TParametros::LiberarClasse()
{
    libera(FGERAIS);
    libera(fNFE);
    libera(fNFCE);
    libera(fCTA);
    libera(fBACKUP);
    libera(FDAV);
    libera(FCTE);
    libera(FBRASK);
    libera(FLOCACAO);
    // Released last, because the groups point at it until they are freed.
    libera(FCarregaDadosBanco);
}

} // namespace tavil::shared
