#pragma once

#include <map>
#include <vector>

#include <QString>

#include <libxml/tree.h>

// The CT-e reception of the tax-authority stand-in: the synchronous 4.00 services of the three models
// (CTeRecepcaoSincV4, CTeRecepcaoOSV4, CTeRecepcaoGTVeV4, and their 3.00 words), the 3.00 batch
// (CteRecepcao, answering a receipt) and its receipt query (CteRetRecepcao, "in process" a scripted number
// of times, then the protocols).
namespace tavil::test::sefaz {

struct CteRecepcaoScript
{
    // The protocol's code of each document (100 authorises it).
    int cStat = 100;
    // The receipt query: the code of a key (others take cStat).
    std::map<QString, int> cStatPorChave;
    // Answered as digVal instead of the received document's own digest.
    QString digVal;
    // Synchronous: the refusal code answered at the root without a protocol (0: none).
    int recusa = 0;
    // Receipt queries answered 105 before the batch is processed.
    int emProcessamento = 0;
};

// A document as the stand-in received it.
struct CteRecebido
{
    QString chave;
    QString digVal;
    QString tpAmb;
};

class CteRecepcao
{
public:
    void script(const CteRecepcaoScript &s) { m_script = s; }
    static bool handles(const QString &service);
    // The whole SOAP answer to a reception or receipt message; `schemaValid` false (a checked schema that
    // failed) answers 215.
    QString answer(const QString &service, const xmlNode *message, bool schemaChecked, bool schemaValid);
    // Every document received, in order.
    const std::vector<CteRecebido> &recebidos() const { return m_recebidos; }

private:
    QString reception(const QString &service, const xmlNode *doc, bool schemaChecked, bool schemaValid);
    QString batch(const xmlNode *enviCTe);
    QString receipt(const xmlNode *consReci);
    CteRecebido recebe(const xmlNode *doc);
    QString protocolo(const QString &versao, const CteRecebido &d, int cStat);

    CteRecepcaoScript m_script;
    std::vector<CteRecebido> m_recebidos;
    std::map<QString, std::vector<CteRecebido>> m_lotes;
    std::map<QString, int> m_consultas;
    int m_nRec = 0;
    int m_nProt = 0;
};

// The whole SOAP answer of the 3.00 voiding (CteInutilizacao) to an inutCTe: retInutCTe with the code given;
// 102 carries the range, the receipt time and a protocol.
QString cteVoidingAnswer(const xmlNode *inutCTe, int cStat, const QString &xMotivo);

// The whole SOAP answer of the national CT-e feed (CTeDistribuicaoDFe): retDistDFeInt in the CT-e namespace
// with the code of the script and, for 138, each document as a docZip (gzip, Base64) under its schema name.
QString cteDistributionAnswer(int cStat, const QString &xMotivo,
                              const std::vector<std::pair<QString, QByteArray>> &documents,
                              const QString &ultNSU, const QString &maxNSU);

} // namespace tavil::test::sefaz
