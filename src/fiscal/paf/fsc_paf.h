#pragma once

#include "fiscal/paf/paf_blocos.h"

#include <QStringList>

namespace tavil::fiscal::paf {

// What a saved file leaves to its caller: the file written, the validation messages of its blocks (the
// lines were written all the same) and the characters written in a plainer form.
struct TResultadoArquivoPAF
{
    QString Arquivo;
    QStringList Mensagens;
    QStringList Avisos;
};

// The register file component: one writer per block, written into one file in the block order. A file is
// written under a temporary name and put in place only when whole; an error leaves no file and the records
// filled. No signature line is written (the signed form of a file is its Menu Fiscal XML).
class TFscPAF
{
public:
    TFscPAF();

    TLayoutPAF Layout() const { return m_layout; }
    void SetLayout(TLayoutPAF layout);
    bool TrimString() const { return m_trimString; }
    void SetTrimString(bool valor);
    QString Path;
    bool AssinarArquivo = true; // kept for the callers that switch it off; no signature record exists

    TPAF_A PAF_A;
    TPAF_D PAF_D;
    TPAF_E PAF_E;
    TPAF_J PAF_J;
    TPAF_P PAF_P;
    TPAF_S PAF_S;
    TPAF_U PAF_U;
    TPAF_V PAF_V;

    TResultadoArquivoPAF SaveToFile_RegistrosPAF(const QString &Arquivo);
    TResultadoArquivoPAF SaveToFile_V(const QString &Arquivo);
    void LimparTodosRegistros();
    // The file name with Path (else the program folder) in front when it has no folder; the folder made.
    QString ResolveCaminhoArquivo(const QString &Arquivo) const;

private:
    std::vector<TFscTXTClass *> escritores();
    TLayoutPAF m_layout = TLayoutPAF::lpPAFECF;
    bool m_trimString = true;
};

// Writes the lines in Windows-1252, each ended by CR LF, under a temporary name put in place when whole
// (replacing an older file). Characters the code page lacks are written plainer and listed in the result.
TResultadoArquivoPAF GravaLinhasCp1252(const QString &arquivo, const QStringList &linhas);

} // namespace tavil::fiscal::paf
