#pragma once

#include <QString>

#include "fiscal/cte/model/cte_tree.h"
#include "fiscal/dfe/leitor.h"

namespace tavil::fiscal::cte {

// Reads a CT-e, CT-e OS or GTV-e (layouts 2.00, 3.00 and 4.00), bare or inside cteProc, cteOSProc or
// GTVeProc, into its tree. The caller puts the document's text into Leitor (one libxml2 parse, no
// network, DTD or entity loading) and calls LerXml. Groups are found wherever they lie, so the root
// element does not matter; the tree is filled in place and never reset: a group the document lacks
// leaves its part of the tree as it was, while inside a group that is there every field is assigned
// (an absent field reads empty or 0, an unknown code as its conversion's first value).
class TCTeR
{
public:
    explicit TCTeR(TCTe &AOwner);

    TLeitor &Leitor() { return m_leitor; }
    TCTe &CTe() { return *m_cte; }
    // The layout version of the last document read (set before any group is read).
    TVersaoCTe VersaoDF() const { return m_versao; }

    // True when read. Throws EFscException for a text that is not well-formed XML (nothing read),
    // "Não encontrei o atributo: Id" / "... versao" for a document without them, and EConversaoErro,
    // naming the element and the value, for a bad cCT, CFOP, mod, cUnid, date or time (the tree then
    // keeps what was read before).
    bool LerXml();

private:
    // Frame, identification and complement.
    void LerIde();
    void LerTomadores();
    void LerCompl();
    void LerEntrega();
    void LerAssinaturaSuplProtocolo();
    // Parties, values and taxes.
    void LerEmit();
    void LerToma();
    void LerRem();
    void LerExped();
    void LerReceb();
    void LerDest();
    void LerGTVe();
    void LerVPrest();
    void LerImp();
    void LerICMS();
    // Normal CT-e content and references.
    void LerInfCTeNorm();
    void LerInfCarga();
    void LerInfDoc();
    template <typename Documento> void LerUnidades(Documento &doc, int nivel);
    void LerDocAnt();
    void LerSeg();
    void LerPeri();
    void LerVeicNovos();
    void LerCobr();
    void LerInfGTVe();
    void LerInfCteSub();
    void LerReferencias();
    // Modals.
    void LerRodo();
    void LerRodoOS();
    void LerAereo();
    void LerAquav();
    void LerFerrov();
    void LerDuto();
    void LerMultimodal();

    // Fields of the current group.
    QString Texto(const QString &tag, const QString &parada = {});
    // The element is there in the current group.
    bool Presente(const QString &tag);
    int Inteiro(const QString &tag);
    // A whole number written as one: empty or anything but digits throws EConversaoErro.
    int InteiroEstrito(const QString &tag);
    Currency Decimal(const QString &tag);
    double Real(const QString &tag);
    TDateTime Data(const QString &tag);
    TDateTime DataHora(const QString &tag);
    // A time of day hh:mm:ss (or hh:mm); empty or invalid throws EConversaoErro.
    TDateTime Hora(const QString &tag);
    QString CNPJCPF(const QString &parada = {}) { return m_leitor.rCampoCNPJCPF(parada); }
    template <typename E> E Codigo(E (*conversao)(bool &, const QString &), const QString &tag)
    {
        bool ok = false;
        return conversao(ok, Texto(tag));
    }
    // Converts only when the element is there.
    template <typename E>
    void CodigoSePresente(E &campo, E (*conversao)(bool &, const QString &), const QString &tag)
    {
        if (Presente(tag))
            campo = Codigo(conversao, tag);
    }
    bool Grupo(int nivel, const QString &tag, int item = 1);
    void LerEndereco(TEndereco &e);
    bool regras3() const { return m_versao != TVersaoCTe::ve200; }

    TLeitor m_leitor;
    TCTe *m_cte;
    TVersaoCTe m_versao = TVersaoCTe::ve200;
};

// The tree filled from an XML text (a new reader over `cte`); the same failures as TCTeR::LerXml.
void LerCTeXml(TCTe &cte, const QString &xml);

} // namespace tavil::fiscal::cte
