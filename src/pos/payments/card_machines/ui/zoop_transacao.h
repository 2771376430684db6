#pragma once

#include <QDialog>

#include "pos/payments/card_machines/zoop_payment.h"

class QLabel;

namespace tavil::pos::zoop {

// The "Maquininha Pravelo" payment window: borderless 523 x 141, colour 3bb0ff, the message line
// `lblMensagem`. Once shown it charges through TPagamentoZoop (the card-type dialog, the input boxes and
// the message boxes of the library's requests) and closes only when the payment ends; F4 and Esc are
// ignored. The result fields are read after it closes.
class TfrmZoopTransacao : public QDialog
{
    Q_OBJECT
public:
    TfrmZoopTransacao(double valor, TConfigZoop config, QWidget *parent = nullptr);

    bool bStatusTransacao = false;
    QString sBandeira;
    QString sAdministradora;
    QString sNumTransacao;
    QString sTipoOperacao;
    int iNumParcelas = 0;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void cobrar();
    void terminado();
    double m_valor;
    TPagamentoZoop m_pagamento;
    QLabel *m_mensagem;
    bool m_iniciado = false;
};

// Starts a payment: the dimming overlay, the payment window shown modally; returns its result once the
// window has closed.
TResultadoZoop IniciaZoop(double valor, TConfigZoop config, QWidget *parent = nullptr);

} // namespace tavil::pos::zoop
