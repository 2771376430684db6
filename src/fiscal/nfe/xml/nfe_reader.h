#pragma once

#include <QString>

#include "fiscal/dfe/leitor.h"
#include "fiscal/enums/layer_enums.h"
#include "fiscal/nfe/model/nfe_document_tree.h"

namespace tavil::fiscal {

// Reads an NF-e or NFC-e (a bare NFe or an authorised nfeProc, layouts 2.00 to 4.00) back into the
// document tree. The caller puts the document's text into Leitor.Arquivo and calls LerXml; groups are
// found wherever they lie, so the root element does not matter. Absent groups leave the tree as it was;
// absent fields read empty or 0; codes outside their tables read the table's first value.
class TNFeR
{
public:
    explicit TNFeR(TNFe &AOwner);

    TLeitor &Leitor() { return m_leitor; }
    const TLeitor &Leitor() const { return m_leitor; }
    TNFe &NFe() { return *m_nfe; }
    void setNFe(TNFe &nfe) { m_nfe = &nfe; }

    // Fills the tree from Leitor.Arquivo; true when read. Throws EFscException "Não encontrei o
    // atributo: Id" / "... versao" for a document without them, EConversaoErro for malformed dates,
    // times and a few whole numbers and for amounts beyond the money range, NaN or infinite (naming the
    // tag and the text; the tree then holds what was read before the failing field).
    bool LerXml();

private:
    // Frame and header groups.
    void LerIde();
    void LerReferenciados();
    void LerEmit();
    void LerAvulsa();
    void LerDest();
    void LerLocal(const QString &tag, TLocal &local);
    void LerAutXML();
    // Items and taxes.
    void LerItens();
    void LerProd(TDetCollectionItem &item);
    void LerSubgruposProd(TProd &prod);
    void LerComb(TComb &comb);
    void LerImposto(TDetCollectionItem &item);
    void LerICMS(TICMS &icms);
    void LerDevolEObs(TDetCollectionItem &item);
    // Closing groups.
    void LerTotal();
    void LerTransp();
    void LerCobr();
    void LerPag();
    void LerInfAdic();
    void LerExportaCompraCana();
    void LerRespTecAssinaturaSupl();
    void LerProtocolo();

    // Field reading from the current group.
    QString Texto(const QString &tag);
    QString Esp(const QString &tag);
    int Inteiro(const QString &tag);
    Currency Decimal(TfscTipoCampo tipo, const QString &tag);
    double Real(TfscTipoCampo tipo, const QString &tag);
    TDateTime Data(TfscTipoCampo tipo, const QString &tag);
    // The offset ("-04:00") a date-time field was written with; empty when it has none.
    QString Fuso(const QString &tag);
    template <typename E> E Codigo(E (*conversao)(bool &, const QString &), const QString &tag)
    {
        bool ok = false;
        return conversao(ok, Texto(tag));
    }
    bool Grupo(int nivel, const QString &tag, int item = 1);
    // A note of the current group: its attribute xCampo and its xTexto.
    template <typename Obs> void LerObs(Obs &obs)
    {
        obs.xCampo = m_leitor.rAtributo(QStringLiteral("xCampo")).toString();
        obs.xTexto = Texto(QStringLiteral("xTexto"));
    }
    bool aPartirDe(double versao) const { return m_versao >= versao; }

    TLeitor m_leitor;
    TNFe *m_nfe;
    double m_versao = 0;
};

} // namespace tavil::fiscal
