#pragma once

#include <memory>

namespace tavil::shared {

class TGerais;
class TNFE;
class TNFCE;
class TCTA;
class TBACKUP;
class TDAV;
class TCTE;
class TBRASK;
class TLOCACAO;

// What callers hold of a loaded parameter store: the nine groups and the release of the store.
// A Get answers null after LiberarClasse. A Set puts the given group in place of the store's one and hands
// the replaced group back (the store does not free it).
class Iparametros
{
public:
    virtual ~Iparametros() = default;

    virtual std::unique_ptr<TGerais> SetGERAIS(std::unique_ptr<TGerais> grupo) = 0;
    virtual std::unique_ptr<TNFE> SetNFE(std::unique_ptr<TNFE> grupo) = 0;
    virtual std::unique_ptr<TNFCE> SetNFCE(std::unique_ptr<TNFCE> grupo) = 0;
    virtual std::unique_ptr<TCTA> SetCTA(std::unique_ptr<TCTA> grupo) = 0;
    virtual std::unique_ptr<TBACKUP> SetBACKUP(std::unique_ptr<TBACKUP> grupo) = 0;
    virtual std::unique_ptr<TDAV> SetDAV(std::unique_ptr<TDAV> grupo) = 0;
    virtual std::unique_ptr<TCTE> SetCTE(std::unique_ptr<TCTE> grupo) = 0;
    virtual std::unique_ptr<TBRASK> SetBRASK(std::unique_ptr<TBRASK> grupo) = 0;
    virtual std::unique_ptr<TLOCACAO> SetLOCACAO(std::unique_ptr<TLOCACAO> grupo) = 0;

    virtual TGerais *GetGERAIS() = 0;
    virtual TNFE *GetNFE() = 0;
    virtual TNFCE *GetNFCE() = 0;
    virtual TCTA *GetCTA() = 0;
    virtual TBACKUP *GetBACKUP() = 0;
    virtual TDAV *GetDAV() = 0;
    virtual TCTE *GetCTE() = 0;
    virtual TBRASK *GetBRASK() = 0;
    virtual TLOCACAO *GetLOCACAO() = 0;

    // Frees the nine groups and then the loaded rows; no group or record may be used afterwards.
    virtual void LiberarClasse() = 0;
};

} // namespace tavil::shared
