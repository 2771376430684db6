#pragma once

// Transport documents of layout 4.00 written by hand for the tests, one per model and modal, each valid
// against the CT-e 4.00 package (the signature values are dummies).

#include <QString>

namespace cte_docs {

inline const QString kChaveRodo = QStringLiteral("35240311222333000181570010000001231000012340");
inline const QString kChaveOS = QStringLiteral("35240311222333000181670010000000451000045676");
inline const QString kChaveGTVe = QStringLiteral("35240311222333000181640010000000771000077880");
inline const QString kChaveNFe1 = QStringLiteral("35240344555666000181550010000004561000004568");
inline const QString kChaveNFe2 = QStringLiteral("35240344555666000181550010000004571000004573");
inline const QString kChaveComplementada1 = QStringLiteral("35240311222333000181570010000001201000012208");
inline const QString kChaveComplementada2 = QStringLiteral("35240311222333000181570010000001211000012213");

// A signature block of dummy values over the element of that Id.
QString Assinatura(const QString &id);

// What varies between the CT-e (model 57) fixtures.
struct PartesCTe
{
    QString chave = kChaveRodo;
    QString modal = QStringLiteral("01");
    QString tpCTe = QStringLiteral("0");
    QString tpServ = QStringLiteral("0");
    // The taker group of ide (toma3 or toma4).
    QString tomador = QStringLiteral("<toma3><toma>3</toma></toma3>");
    // Everything between imp and autXML: infCTeNorm, or the complemented keys.
    QString conteudo;
    QString qrCode; // the qrCodCTe element's content as written
};

// The CT-e element with the parts given.
QString DocumentoCTe(const PartesCTe &partes);
// The infCTeNorm of a normal CT-e around a modal group and what follows infModal.
QString Normal(const QString &versaoModal, const QString &modal, const QString &depoisDoModal = {});
// The protCTe of an authorised document.
QString Protocolo(const QString &chave, int cStat = 100,
                  const QString &nProt = QStringLiteral("135240000012345"));

QString RodoviarioEmCteProc(); // road CT-e in cteProc (qrCodCTe in a CDATA section)
QString CTeOSPassageiros();    // CT-e OS of passengers, bare
QString GTVe();                // GTV-e, bare
QString AereoPerigoso();       // air with hazardous goods
QString AquaviarioConteineres();
QString FerroviarioTrafegoMutuo();
QString Dutoviario();
QString Multimodal();
QString Complemento(); // tpCTe 1, two complemented keys
QString Substituto();  // tpCTe 3

// The road CT-e with `n` NF-e keys (for the benchmark).
QString RodoviarioComNotas(int n);

} // namespace cte_docs
