#pragma once

#include "pos/documents/paf/identificacao_paf.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tavil::pos {

// "Identificação do PAF-NFCe": the developer, the program and the taxpayer using it, read-only. A value the
// installation does not hold shows "Não informado". "Fechar" or Esc closes it.
class TfrmIdentificacao : public QDialog
{
public:
    explicit TfrmIdentificacao(const TIdentificacaoPAF &identificacao, QWidget *parent = nullptr);

    // The shown value of a field, by its object name (edtDesenvolvedorNome, edtNomeComercial, edtCNPJ, ...).
    QString Valor(const QString &campo) const;

    QPushButton *btnFechar = nullptr;
};

// The text shown for an empty value.
inline const QString kNaoInformado = QStringLiteral("Não informado");

} // namespace tavil::pos
