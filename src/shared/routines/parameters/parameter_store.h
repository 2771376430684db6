#pragma once

#include "shared/routines/parameters/account_parameters.h"
#include "shared/routines/parameters/backup_parameters.h"
#include "shared/routines/parameters/brask_parameters.h"
#include "shared/routines/parameters/cte_parameters.h"
#include "shared/routines/parameters/dav_parameters.h"
#include "shared/routines/parameters/general_parameters.h"
#include "shared/routines/parameters/nfce_parameters.h"
#include "shared/routines/parameters/nfe_parameters.h"
#include "shared/routines/parameters/parameter_loader.h"
#include "shared/routines/parameters/parameters_interface.h"
#include "shared/routines/parameters/rental_parameters.h"

#include <memory>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// The parameter store: the shared rows of TB_PARAMETRO (ID_FUNCIONARIO 0) loaded once, read through nine
// groups of keys, each key with a built-in value and description. A store serves one operation and is then
// dropped; it never sees rows written after it was loaded.
//
//     auto parametros = TParametros::Load(1, conexao);
//     const QString casas = parametros->GetGERAIS()->GetCASAS_DEC_QTDE().Conteudo;
//
// Dropping the last reference frees whatever LiberarClasse has not freed yet.
class TParametros : public Iparametros
{
public:
    // Creates a store without rows: every key reads as its built-in value.
    TParametros();
    ~TParametros() override;

    // Creates a store and loads the shared rows of TB_PARAMETRO (ID_FUNCIONARIO 0) on the connection; rows
    // of single employees are left out (they answer only for their employee, through LeParametro). The
    // user code selects nothing; callers pass 1. A database error propagates and no store is returned.
    static std::shared_ptr<Iparametros> Load(int usuario, platform::db::Connection &conexao);

    std::unique_ptr<TGerais> SetGERAIS(std::unique_ptr<TGerais> grupo) override;
    std::unique_ptr<TNFE> SetNFE(std::unique_ptr<TNFE> grupo) override;
    std::unique_ptr<TNFCE> SetNFCE(std::unique_ptr<TNFCE> grupo) override;
    std::unique_ptr<TCTA> SetCTA(std::unique_ptr<TCTA> grupo) override;
    std::unique_ptr<TBACKUP> SetBACKUP(std::unique_ptr<TBACKUP> grupo) override;
    std::unique_ptr<TDAV> SetDAV(std::unique_ptr<TDAV> grupo) override;
    std::unique_ptr<TCTE> SetCTE(std::unique_ptr<TCTE> grupo) override;
    std::unique_ptr<TBRASK> SetBRASK(std::unique_ptr<TBRASK> grupo) override;
    std::unique_ptr<TLOCACAO> SetLOCACAO(std::unique_ptr<TLOCACAO> grupo) override;

    TGerais *GetGERAIS() override { return FGERAIS.get(); }
    TNFE *GetNFE() override { return fNFE.get(); }
    TNFCE *GetNFCE() override { return fNFCE.get(); }
    TCTA *GetCTA() override { return fCTA.get(); }
    TBACKUP *GetBACKUP() override { return fBACKUP.get(); }
    TDAV *GetDAV() override { return FDAV.get(); }
    TCTE *GetCTE() override { return FCTE.get(); }
    TBRASK *GetBRASK() override { return FBRASK.get(); }
    TLOCACAO *GetLOCACAO() override { return FLOCACAO.get(); }

    void LiberarClasse() override;

    // The loader of the store (null after LiberarClasse); groups created for a Set take it.
    TCarregaDadosBanco *carregador() { return FCarregaDadosBanco.get(); }

    // Reads the shared rows of TB_PARAMETRO into the loader (AbreRegistros of the loader).
    void AbreRegistros(int usuario, platform::db::Connection &conexao);

private:
    std::unique_ptr<TCarregaDadosBanco> FCarregaDadosBanco; // declared first: the groups point at it
    std::unique_ptr<TGerais> FGERAIS;
    std::unique_ptr<TNFE> fNFE;
    std::unique_ptr<TNFCE> fNFCE;
    std::unique_ptr<TCTA> fCTA;
    std::unique_ptr<TBACKUP> fBACKUP;
    std::unique_ptr<TDAV> FDAV;
    std::unique_ptr<TCTE> FCTE;
    std::unique_ptr<TBRASK> FBRASK;
    std::unique_ptr<TLOCACAO> FLOCACAO;
};

} // namespace tavil::shared
